// The doctor's dossier cover: the kit's dossier cover with this cover's
// subtitle and columns (university line 5 charH down, the date at its line's own
// height, not lifted like the values).
#include "print/doctor/doctorpages.h"
#include "print/kit/coverpage.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

CoverConfig doctorCover()
{
    CoverConfig c = dossierCover(u" 申请和授予博士学位材料 "_s, {u"Hbzymc"_s, u"byjfx"_s, u"Szdw"_s});
    c.topY = 5;
    c.dateLifted = false;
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
