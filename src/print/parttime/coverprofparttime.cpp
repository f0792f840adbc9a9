// The cover of the part-time and of the professional master's dossiers: the
// kit's cover routine with this cover's configuration. The part-time cover
// has one subtitle; the professional one chooses its subtitle and bracketed
// type line by the record's professional degree type, which it keeps on the
// canvas. The part-time block stands one university-line height higher.
#include "print/kit/coverpage.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "data/appstate.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;

namespace {

CoverConfig baseCover()
{
    CoverConfig c;
    c.topY = 6;
    c.universitySize = 15;
    c.university = u" Halvenor "_s;
    c.subtitleSize = 9;
    c.bodySize = 1;
    c.firstLineL = 16;
    c.valueX = 21;
    c.valueW = 12;
    c.underlineBlanks = 26;
    c.pitchL = 3;
    c.liftL = 0.2;
    c.dateLine = false;
    c.officeSize = 6;
    // Three lines of 2.8 L, then 10 L down to the office line: Y1 + 18.4 L.
    c.officeGapL = 10;
    c.office = u" Halvenor学位办公室制 "_s;
    return c;
}

const QString name = u"申    请    人    姓    名                            "_s;
const QString speciality = u"申   请   学   位  专   业                            "_s;
const QString unit = u"申 请 人 所 在 培 养 单 位                            "_s;

CoverConfig partTimeCover()
{
    CoverConfig c = baseCover();
    c.subtitles = {{u" 非全日制在职人员申请和授予硕士学位材料 "_s, true}};
    c.bodyShiftT = -1;
    c.lines = {{name, u"xm"_s, false}, {speciality, u"Hszy"_s, true}, {unit, u"Zzyxs"_s, false}};
    return c;
}

// The bracketed line under the professional subtitle; empty: none.
QString typeLine(const QString &type)
{
    static const QStringList asStored = {u"工程硕士"_s, u"E法律硕士"_s,          u"法律硕士"_s,
                                         u"口腔医学"_s, u"临床医学"_s,           u"口腔医学(同等学力)"_s,
                                         u"临床医学(同等学力)"_s};
    static const QStringList business = {u"MBA"_s, u"EMBA"_s, u"工商管理硕士"_s};
    if (type == u"高校教师"_s || asStored.contains(type))
        return u"("_s + type + u")"_s;
    if (business.contains(type))
        return u"(工商管理硕士MBA)"_s;
    if (type == u"MPA"_s)
        return u"(MPA)"_s;
    return QString();
}

CoverConfig professionalCover(const QString &type)
{
    CoverConfig c = baseCover();
    const QString head = type == u"高校教师"_s ? u" 申请和授予硕士学位材料 "_s : u" 申请和授予专业硕士学位材料 "_s;
    c.subtitles = {{head, true}};
    const QString second = typeLine(type);
    // The block moves one line down for the type line and back up whether
    // or not it prints.
    if (second.isEmpty()) {
        c.bodyShiftT = 0;
    } else {
        c.subtitles.append({second, false});
        c.bodyShiftT = -1;
    }
    c.lines = {{name, u"xm"_s, false}, {speciality, u"hsxwzymc"_s, true}, {unit, u"szyxs"_s, false}};
    return c;
}

} // namespace

void pageCoverProfPartTime(PageContext &page, DrawTarget &target, float lineWidth)
{
    if (page.state.gDBKind == u"专业硕士数据库"_s) {
        // Read on a blank form too: the type chooses the subtitle.
        page.canvas.profDegreeType = page.record.text(u"zylx"_s).value_or(QString());
        printCover(page, target, lineWidth, professionalCover(page.canvas.profDegreeType));
        return;
    }
    static const CoverConfig partTime = partTimeCover();
    printCover(page, target, lineWidth, partTime);
}

namespace {
const PageRegistration reg{u"pageCoverProfPartTime"_s, u"专业及非全日制在职人员硕士封面"_s, u"同等学力硕士数据库"_s,
                           pageCoverProfPartTime, true};
}
