// The university degree committee's decision to grant one student the
// degree: the decision sentence, the degree, the vote figures, the places of
// signature and seal, the degree date, the certificate number and a remark.
#include "data/appstate.h"
#include "print/committee/committeepages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

// Per kind: the degree level character, the discipline and major columns, and
// the columns of certificate number, degree date and remark.
struct DecisionKind
{
    QString dbKind;
    QString level;
    QString discipline;    // empty: from the speciality type
    QString major;         // followed by "专业"; empty: from the speciality type
    QString certificate;
    QString date;
    QString remark;
};

const DecisionKind kKinds[] = {
    {u"学历硕士数据库"_s, u"硕"_s, u"Hsxwxkml"_s, u"Hsxwzymc"_s, u"Ssxwzsbh"_s, u"Hsxwrq"_s, u"Szyxs"_s},
    {u"学历博士数据库"_s, u"博"_s, u"Hbml"_s, u"Hbzymc"_s, u"Bsxwzsbh"_s, u"Hbxwrq"_s, u"Szdw"_s},
    {u"专业硕士数据库"_s, u"硕"_s, QString(), QString(), u"Ssxwzsbh"_s, u"Hsxwrq"_s, u"Szyxs"_s},
    {u"同等学力硕士数据库"_s, u"硕"_s, u"Hsml"_s, u"Hszy"_s, u"Ssxwzsbh"_s, u"Hsrq"_s, u"Zzyxs"_s},
};

const DecisionKind *decisionKind(const QString &dbKind)
{
    for (const DecisionKind &k : kKinds)
        if (k.dbKind == dbKind)
            return &k;
    return nullptr;
}

QString value(const PageRecord &r, const QString &column)
{
    return column.isEmpty() ? QString() : r.text(column).value_or(QString());
}

// Discipline words of the professional master by the stored speciality type:
// a fixed text, or a column with a suffix; the teachers' type also names the major.
struct SpecialityWords
{
    QStringList types;
    QString words;     // fixed discipline words
    QString column;    // or a column …
    QString suffix;    // … followed by this
    bool major = false;   // the major phrase too
};

const SpecialityWords kSpecialities[] = {
    {{u"MBA"_s, u"EMBA"_s}, u"工商管理"_s, {}, {}},
    {{u"MPA"_s}, u"公共管理"_s, {}, {}},
    {{u"E法律硕士"_s, u"法律硕士"_s}, u"法律"_s, {}, {}},
    {{u"工程硕士"_s}, {}, u"Hsxwzymc"_s, u"领域工程"_s},
    {{u"口腔医学"_s, u"口腔医学(同等学力)"_s}, u"口腔医学"_s, {}, {}},
    {{u"临床医学"_s, u"临床医学(同等学力)"_s}, u"临床医学"_s, {}, {}},
    {{u"同等学力"_s}, {}, u"Hsml"_s, {}},
    {{u"农业推广硕士"_s}, u"农业推广"_s, {}, {}},
    {{u"兽医硕士"_s}, u"兽医"_s, {}, {}},
    {{u"高校教师"_s}, {}, u"Hsxwxkml"_s, {}, true},
};

// The degree words: major phrase M and discipline words D.
std::pair<QString, QString> degreeWords(const DecisionKind &k, const PageRecord &r)
{
    if (!k.discipline.isEmpty())
        return {value(r, k.major) + u"专业"_s, value(r, k.discipline)};
    const auto type = r.text(u"Zylx"_s);
    if (!type)
        return {};
    for (const SpecialityWords &s : kSpecialities) {
        if (!s.types.contains(*type))
            continue;
        const QString d = s.column.isEmpty() ? s.words : value(r, s.column) + s.suffix;
        const QString m = s.major ? value(r, u"Hsxwzymc"_s) + u"专业"_s : QString();
        return {m, d};
    }
    return {QString(), *type};
}

// A body text at base + 2 pt: step, row, curX, centred cell (0: indented), text.
struct BodyText
{
    double y;
    double x;
    double cell;
    QString text;
};

} // namespace

void pageDecision(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const PageRecord &r = page.record;
    const WindowChoices &w = page.window();
    const DecisionKind *kind = decisionKind(page.state.gDBKind);
    const bool blank = c.emptyForm;

    QString level, major, discipline, certificate;
    if (!blank && kind) {
        level = kind->level;
        std::tie(major, discipline) = degreeWords(*kind, r);
        certificate = value(r, kind->certificate);
    }
    const QString name = blank ? QString() : value(r, u"xm"_s);
    // A blank form prints no value of the student: neither date nor remark.
    const QString date = blank || !kind ? QString() : dateText(value(r, kind->date), LayoutText::Form::FullDate);
    const QString remark = blank || !kind ? QString() : value(r, kind->remark);
    const auto &votes = page.state.gXWYH;

    c.curX = 0;
    c.curY = 0;
    target.setFontName(u"宋体"_s);
    target.setFontSize(target.fontSize() + 3);
    const double titleH = target.textHeight(u"在"_s);
    c.charH = float(titleH);
    c.txtOutCenter(target, u" Halvenor学位评定委员会授予"_s + level + u"士学位的决定 "_s, 42 * c.charW);
    target.setFontSize(target.fontSize() - 3);
    c.orgY += 2 * titleH;
    c.measure(target);

    const double cw = c.charW;
    const double ch = c.charH;
    auto line = [&](double x1, double y1, double x2, double y2) {
        target.line(c.orgX + x1 * cw, c.orgY + y1 * ch, c.orgX + x2 * cw, c.orgY + y2 * ch);
    };
    target.setDrawWidth(2.0 * lineWidth);
    line(0, 0, 0, 55);
    line(0, 0, 42, 0);
    line(42, 0, 42, 55);
    line(0, 55, 42, 55);
    target.setDrawWidth(lineWidth);

    target.setFontSize(target.fontSize() + 2);
    const BodyText body[] = {
        {2, 4, 0, u"经第"_s + w.text(u"txtJIE0"_s) + u"届学位评定委员会第"_s + w.text(u"txtJIE1"_s)
                      + u"次会议讨论通过，决定授予"_s + name},
        {4, 2, 0, major + discipline + level + u"士学位。"_s},
        {8, 1, 0, u"委    员   "_s + votes[0] + u"  人"_s},
        {10, 1, 0, u"出席会议   "_s + votes[1] + u"  人"_s},
        {12, 1, 0, u"同意授予"_s + level + u"士学位   "_s + votes[2] + u"     票"_s},
        {14, 1, 0, u"不同意授予"_s + level + u"士学位 "_s + votes[3] + u"     票"_s},
        {16, 1, 0, u"弃             权 "_s + votes[4] + u"     票"_s},
        {22, 0, 28, u" 学位评定委员会主席："_s},
        {34, 0, 28, u" 学位评定委员会公章："_s},
        {42, 0, 68, date},
    };
    for (const BodyText &b : body) {
        c.curX = b.x * cw;
        c.curY = b.y * ch;
        if (b.cell > 0)
            c.txtOutCenter(target, b.text, float(b.cell * cw));
        else
            c.txtOutIndent(target, b.text);
    }

    // Certificate and remark rows.
    c.curX = 0;
    c.curY = 44 * ch;
    line(0, 44, 42, 44);
    c.txtOutCenter(target, u"学位证书编号"_s, float(10 * cw));
    c.nextCell(target, 10);
    c.txtOutCenter(target, certificate, float(32 * cw));
    c.curX = 0;
    c.curY = 46 * ch;
    line(0, 46, 42, 46);
    c.txtOutCenter(target, u"备注:"_s, float(5 * cw));
    c.curX = 0;
    c.curY = 48 * ch;
    c.txtOutIndent(target, remark);
    target.setFontSize(target.fontSize() - 2);

    c.curX = 35 * cw;
    c.curY = 56 * ch;
    c.txtOutCenter(target, c.pageNum, float(7 * cw));
}

namespace {
const PageRegistration reg{u"pageDecision"_s, u"学位评定委员会授予学位的决定"_s, u"学历硕士数据库"_s, pageDecision,
                           false, PrintForm{false, 864, 576}};
}
