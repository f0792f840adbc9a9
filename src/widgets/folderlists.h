#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

class Messenger;

// The drive, folder and file lists of the windows that choose a file
// themselves (import, export, query): a drive list of the mounted volumes, a
// folder list showing the path from the drive's root down to the current
// folder and its sub-folders, and a file list of the current folder's files
// that fit a pattern (matched without case). Setting a drive or folder by
// program signals exactly as the user's choice does.

class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(Messenger *msg, QWidget *parent = nullptr);
    // The root of the chosen volume.
    QString drive() const;
    // Chooses the volume holding the path; signals driveChanged.
    void setDriveOf(const QString &path);

signals:
    // A ready volume was chosen.
    void driveChanged(const QString &root);

private:
    void choose(int index);
    Messenger *m_msg;
    int m_ready = -1;
};

class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    QString path() const { return m_path; }
    // Shows the folder (the nearest existing one above it when it cannot be
    // listed); signals pathChanged when the folder changes.
    void setPath(const QString &path);

signals:
    void pathChanged(const QString &path);

private:
    void fill();
    QString m_path;
};

class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    QString folder() const { return m_folder; }
    QString pattern() const { return m_pattern; }
    void setFolder(const QString &folder);
    void setPattern(const QString &pattern);
    // Lists the folder again.
    void refresh();
    // The chosen file's name, empty when none.
    QString fileName() const;
    // The full path of the chosen file, empty when none.
    QString filePath() const;

private:
    QString m_folder;
    QString m_pattern = QStringLiteral("*");
};
