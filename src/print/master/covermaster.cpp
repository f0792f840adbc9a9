// The academic master's cover: the kit's dossier cover with this cover's
// subtitle and columns.
#include "print/kit/coverpage.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;

void pageCoverMaster(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const CoverConfig config =
        dossierCover(u" 申请和授予硕士学位材料 "_s, {u"Hsxwzymc"_s, u"yjfx"_s, u"szyxs"_s});
    printCover(page, target, lineWidth, config);
}

namespace {
const PageRegistration reg{u"pageCoverMaster"_s, u"学历硕士封面"_s, u"学历硕士数据库"_s, pageCoverMaster, true};
}
