// What every framed page of the doctor's dossier shares: its opening and its
// footer.
#include "print/doctor/doctorpages.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

void openDoctorPage(PageContext &page, DrawTarget &target, float lineWidth, const QString &title)
{
    page.canvas.openStandardPage(target, lineWidth, title, PageCanvas::TitleShift::Doctoral);
}

void doctorFooter(PageContext &page, DrawTarget &target, double y)
{
    const LayoutStep footer[] = {
        textAtY(0, y, 7, concatenated(u"xh"_s, u" "_s, u"xm"_s)),
        textAtY(35, y, 7, pageMarkText()),
    };
    runLayout(page, target, footer);
}
