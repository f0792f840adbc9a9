#pragma once

class QString;

// Starts playing a sound file and returns at once. A missing file or no
// sound device means silence; nothing is reported.
void playSoundFile(const QString &path);
