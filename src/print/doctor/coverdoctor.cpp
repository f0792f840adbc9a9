// The doctor's dossier cover: the kit's cover routine with this cover's
// configuration (university line 5 charH down, the date at its line's own
// height, not lifted like the values).
#include "print/doctor/doctorpages.h"
#include "print/kit/coverpage.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

CoverConfig doctorCover()
{
    CoverConfig c;
    c.topY = 5;
    c.universitySize = 15;
    c.university = u" Halvenor "_s;
    c.subtitleSize = 11;
    c.subtitles = {{u" 申请和授予博士学位材料 "_s, true}};
    c.bodyShiftT = 0;
    c.bodySize = 1;
    c.firstLineL = 18;
    c.lines = {
        {u"申    请    人    姓    名                           "_s, u"xm"_s, false},
        {u"申   请   学   位   专  业                           "_s, u"Hbzymc"_s, true},
        {u"研      究      方      向                           "_s, u"byjfx"_s, false},
        {u"申 请 人 所 在 培 养 单 位                           "_s, u"Szdw"_s, false},
    };
    c.valueX = 20;
    c.valueW = 12;
    c.underlineBlanks = 23;
    c.pitchL = 3;
    c.liftL = 0.2;
    c.dateLine = true;
    c.dateLabel = u"填      表      日      期                           "_s;
    c.dateLifted = false;
    c.officeSize = 6;
    c.officeGapL = 8;
    c.office = u" Halvenor学位办公室制 "_s;
    return c;
}

} // namespace

void pageCoverDoctor(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const CoverConfig config = doctorCover();
    printCover(page, target, lineWidth, config);
}

namespace {
const PageRegistration reg{u"pageCoverDoctor"_s, u"学历博士封面"_s, doctorKind, pageCoverDoctor, true};
}
