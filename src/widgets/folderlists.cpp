#include "widgets/folderlists.h"

#include "data/messenger.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>

using namespace Qt::StringLiterals;

DriveList::DriveList(Messenger *msg, QWidget *parent)
    : QComboBox(parent), m_msg(msg)
{
    QStringList roots;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (roots.contains(root))
            continue;
        // Volumes of the system's own (proc, sys, run) are no places for files.
        if (root.startsWith(u"/proc"_s) || root.startsWith(u"/sys"_s) || root.startsWith(u"/run"_s)
            || root.startsWith(u"/dev"_s))
            continue;
        roots.append(root);
    }
    roots.sort();
    for (const QString &r : roots)
        addItem(r, r);
    connect(this, &QComboBox::activated, this, &DriveList::choose);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::setDriveOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    int at = findData(root);
    if (at < 0) {
        addItem(root, root);
        at = count() - 1;
    }
    setCurrentIndex(at);
    choose(at);
}

void DriveList::choose(int index)
{
    const QString root = itemData(index).toString();
    const QStorageInfo info(root);
    if (!info.isValid() || !info.isReady() || !QFileInfo(root).isReadable()) {
        if (m_msg)
            m_msg->critical(u"错误信息"_s, itemText(index).toUpper() + u"盘没有准备好。"_s);
        if (m_ready >= 0)
            setCurrentIndex(m_ready);
        return;
    }
    m_ready = index;
    emit driveChanged(root);
}

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setPath(item->data(Qt::UserRole).toString()); });
}

void FolderList::setPath(const QString &path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A folder that cannot be listed gives way to the nearest one above it.
    while (!QFileInfo(p).isDir() || !QFileInfo(p).isReadable()) {
        const QString up = QFileInfo(p).path();
        if (up == p)
            break;
        p = up;
    }
    const bool changed = p != m_path;
    m_path = p;
    fill();
    if (changed)
        emit pathChanged(m_path);
}

void FolderList::fill()
{
    clear();
    QStringList chain;
    for (QString p = m_path;; p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (QFileInfo(p).path() == p || p.isEmpty())
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        const QString name = QFileInfo(p).fileName().isEmpty() ? p : QFileInfo(p).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(Qt::UserRole, p);
        item->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subs = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &s : subs) {
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + s, this);
        item->setData(Qt::UserRole, QDir(m_path).filePath(s));
        item->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
}

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
{
}

void FileList::setFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (m_folder.isEmpty())
        return;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m_pattern),
                                QRegularExpression::CaseInsensitiveOption);
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &f : files)
        if (re.match(f).hasMatch())
            addItem(f);
}

QString FileList::fileName() const
{
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString FileList::filePath() const
{
    const QString name = fileName();
    return name.isEmpty() ? QString() : QDir(m_folder).filePath(name);
}
