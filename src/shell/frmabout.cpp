#include "shell/frmabout.h"

#include "data/appstate.h"
#include "shell/sound.h"
#include "widgets/twipmetrics.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

frmAbout::frmAbout(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"关于Ostrevin"_s);
    setFixedSize(twips::toX(this, 4080), twips::toY(this, 2655));   // borderless: all client

    Image2 = new QLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setGeometry(rect());
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap(u":/shell/images/about.png"_s));   // a missing picture leaves it blank
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);

    playSoundFile(state.folder.filePath(u"begin.wav"_s));
}

void frmAbout::Image2_Click()
{
    accept();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        Image2_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
