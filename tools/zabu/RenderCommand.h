#ifndef RENDERCOMMAND_H
#define RENDERCOMMAND_H

#include <QStringList>

// "zabu render": mixes a multitrack file down to a WAV, FLAC or Ogg Vorbis file through the mixing
// core.
namespace RenderCommand {
int run(const QStringList& args);
}

#endif
