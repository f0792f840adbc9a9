#include "entry/kinds/frmeditxb.h"

#include "data/abstractfile.h"
#include "data/appstate.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "entry/entrykinds.h"
#include "widgets/twipmetrics.h"

#include <QLabel>
#include <QStringEncoder>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

const EntryKindRegistration registration{EntryKind{
    2, &xbDescriptor, [](AppState &state, EntryHost *host) -> EntryWindow * { return new frmEditXB(state, host); }}};

// The first character of a text that the abstract file's code page cannot
// hold; empty when it holds all of them.
QString firstUnmappable(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        QStringEncoder gbk("GBK");
        const QByteArray bytes = gbk.encode(ch);
        if (gbk.hasError() || (bytes == "?" && ch != u"?"_s))
            return ch;
        i += len;
    }
    return QString();
}

} // namespace

frmEditXB::frmEditXB(AppState &state, EntryHost *host, QWidget *parent)
    : EntryWindow(state, host, xbDescriptor(), parent)
{
    setObjectName(u"frmEditXB"_s);

    // The abstract page: two captions and two text boxes without length limit.
    QWidget *page = pageWidget(4);
    auto px = [this](int t) { return twips::toY(this, t); };
    auto *zwCaption = new QLabel(u"中文论文摘要："_s, page);
    zwCaption->setGeometry(px(120), px(100), px(2400), px(260));
    m_chinese = new QTextEdit(page);
    m_chinese->setObjectName(u"txtZWZY"_s);
    m_chinese->setAcceptRichText(false);
    m_chinese->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_chinese->setGeometry(px(120), px(390), px(6855 - 120), px(2700));
    auto *xwCaption = new QLabel(u"英文论文摘要："_s, page);
    xwCaption->setGeometry(px(120), px(3160), px(2400), px(260));
    m_foreign = new QTextEdit(page);
    m_foreign->setObjectName(u"txtXWZY"_s);
    m_foreign->setAcceptRichText(false);
    m_foreign->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_foreign->setGeometry(px(120), px(3450), px(6855 - 120), px(2700));
    for (QTextEdit *box : {m_chinese, m_foreign}) {
        // An edit of an abstract is an edit of the record; the program's own fill is not.
            connect(box, &QTextEdit::textChanged, this, [this] {
            if (!isFilling())
                this->state().gDirty = true;
        });
        addFocusControl(box);
    }
}

QString frmEditXB::abstractChinese() const
{
    return m_chinese->toPlainText();
}

QString frmEditXB::abstractForeign() const
{
    return m_foreign->toPlainText();
}

QString frmEditXB::abstractGuide()
{
    return QStringList{
        u"中文摘要：严格限制在500字以内。"_s,
        u"格式如下："_s,
        u"论文题目："_s,
        u"作者简介：***,男(女),于**年**月生，**年从师于***教授，于**年**月毕业于Halvenor***专业，并获**学博士学位。"_s,
        u"英文摘要：按照中文摘要进行翻译。"_s,
        u"格式如下："_s,
        u"Title of the Dr.Degree's Thesis:"_s,
        u"Introduction of the Author:"_s,
        u"Abstract:"_s,
        u"Research Achievements:"_s,
    }.join(u'\n');
}

void frmEditXB::fillAbstracts(const QString &chinese, const QString &foreign)
{
    FillGuard guard(*this);
    m_foreign->setPlainText(foreign);
    m_chinese->setPlainText(chinese);
}

void frmEditXB::resetExtra()
{
    fillAbstracts(QString(), QString());
}

void frmEditXB::rowLoaded()
{
    // The abstracts of the student in column 1 of the current row.
    const RecordGrid &grid = browseGrid();
    const QString xh = grid.textMatrix(grid.row(), 1);
    const std::optional<QString> path = abstractFilePath(state().folder, state().gTable, xh);
    if (!path) {
        fillAbstracts(QString(), QString());
        return;
    }
    const std::optional<AbstractTexts> texts = readAbstractFile(*path);
    if (!texts) {
        fillAbstracts(QString(), QString());
        state().msg->show(Messenger::Critical, u"错误信息"_s,
                          u"论文摘要文件无法读取：\n"_s + *path, Messenger::Ok, Messenger::AnswerOk);
        return;
    }
    fillAbstracts(texts->chinese, texts->foreign);
}

bool frmEditXB::readyToSave()
{
    // The abstract file holds code-page-936 text only: a character it cannot
    // hold is named, and nothing is written.
    const struct
    {
        QString caption;
        QString text;
    } abstracts[] = {
        {u"中文论文摘要"_s, abstractChinese()},
        {u"英文论文摘要"_s, abstractForeign()},
    };
    for (const auto &a : abstracts) {
        const QString ch = firstUnmappable(a.text);
        if (!ch.isEmpty()) {
            state().msg->show(Messenger::Critical, u"错误信息"_s,
                              a.caption + u"中的字符“"_s + ch + u"”无法保存到摘要文件，存盘失败!"_s,
                              Messenger::Ok, Messenger::AnswerOk);
            return false;
        }
    }
    return true;
}

void frmEditXB::controlGotFocus(QWidget *control)
{
    // The Chinese abstract shows the guide; the foreign one leaves the hint area as it is.
    if (control == m_chinese)
        hintBox()->setPlainText(abstractGuide());
}
