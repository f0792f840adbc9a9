// The two handwritten thesis forms: the supervisor's opinion and the academic
// review. Both open with the same head rows (thesis title, author, speciality);
// their third head row places its texts by centring widths alone, from x 0.
// Their footer carries the pen note in place of number and name.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;

namespace {

const QString penNote = u"注：必须用钢笔填写，如纸不够另加附页"_s;

const LayoutStep headRows[] = {
    textAtY(0, 0, 6, label(u" 论文题目: "_s)),
    leftAt(6, 0, column(u"sslwtm"_s)),
    rule(0, 42, 2),
    textAtY(0, 2, 6, label(u" 作者姓名: "_s)),
    textAtY(6, 2, 10, column(u"xm"_s)),
    textAtY(16, 2, 4, label(u" 专业: "_s)),
    leftAt(20, 2, column(u"hsxwzymc"_s)),
    rule(0, 42, 4),
};

const LayoutStep tutorBody[] = {
    textAtY(0, 4, 8, label(u" 指导教师姓名: "_s)),
    textAtY(0, 4, 19, column(u"dsxm"_s)),
    textAtY(0, 4, 26, label(u" 职称: "_s)),
    textAtY(0, 4, 34, column(u"dszc"_s)),
    textAtY(0, 4, 44, label(u" 所在单位: "_s)),
    textAtY(0, 4, 66, column(u"dsdw"_s)),
    rule(0, 42, 6),
    textAtY(0, 6, 17, label(u" 对论文的工作过程介绍和学术评语: "_s)),
    textAtY(0, 42, 16, label(u" 对论文是否达到学位标准的意见 "_s)),
    textAtY(0, 50, 44, label(u" 签 名："_s)),
    textAtY(0, 52, 72, label(u" 年    月    日"_s)),
};

const LayoutStep reviewBody[] = {
    textAtY(0, 4, 7, label(u" 评阅人姓名: "_s)),
    textAtY(0, 4, 26, label(u" 职称: "_s)),
    textAtY(0, 4, 44, label(u" 所在单位: "_s)),
    rule(0, 42, 6),
    textAtY(0, 6, 42, label(u" 对论文的学术评语（包括论文的优缺点，数据、材料收集、论证、结论是否正确，有无 "_s)),
    textAtY(0, 7, 42, label(u" 政治性错误和泄露国家机密之处，有无新的见解等。） "_s)),
    textAtY(0, 42, 16, label(u" 对论文是否达到学位标准的意见 "_s)),
    textAtY(0, 50, 44, label(u" 签 名："_s)),
    textAtY(0, 52, 72, label(u" 年    月    日"_s)),
};

// The part-time master's row holds the speciality and the supervisor's title
// under other names.
LayoutOptions kindColumns(const PageContext &page)
{
    LayoutOptions o;
    if (isPartTimeKind(page)) {
        o.columnFor.insert(u"hsxwzymc"_s, u"hszy"_s);
        o.columnFor.insert(u"dszc"_s, u"dszw"_s);
    }
    return o;
}

} // namespace

void pageTutorOpinion(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const LayoutOptions columns = kindColumns(page);
    c.openStandardPage(target, lineWidth, u" Halvenor指导教师对硕士学位论文审议意见 "_s);
    runLayout(page, target, headRows, columns);
    runLayout(page, target, tutorBody, columns);
    c.noteFooter(target, penNote);
}

void pageAcademicReview(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const LayoutOptions columns = kindColumns(page);
    c.openStandardPage(target, lineWidth, u" Halvenor硕士学位论文学术评议书 "_s);
    runLayout(page, target, headRows, columns);
    runLayout(page, target, reviewBody, columns);
    c.noteFooter(target, penNote);
}

namespace {
const PageRegistration regTutor{u"pageTutorOpinion"_s, u"指导教师对硕士学位论文审议意见"_s,
                                u"学历硕士数据库"_s, pageTutorOpinion};
const PageRegistration regReview{u"pageAcademicReview"_s, u"硕士学位论文学术评议书"_s,
                                 u"学历硕士数据库"_s, pageAcademicReview};
}
