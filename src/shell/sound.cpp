#include "shell/sound.h"

#include <QFileInfo>
#include <QString>

#include <canberra.h>

namespace {

// One context for the whole run: destroying a context stops what it plays,
// so it must outlive the window that started the sound.
ca_context *soundContext()
{
    static ca_context *context = [] {
        ca_context *c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        return c;
    }();
    return context;
}

} // namespace

void playSoundFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    ca_context *context = soundContext();
    if (!context)
        return;
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    // Asynchronous: the call queues the sound and returns; failures stay silent.
    ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), nullptr);
}
