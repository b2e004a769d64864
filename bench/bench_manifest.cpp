// Parse time of manifests with many mixes, which should grow in step with their count: each
// mix name is checked against the others by a hash set, not by a scan of the mixes before it.
#include "ZManifest.h"

#include <QElapsedTimer>
#include <cstdio>

int main()
{
    for (int mixes : {1000, 10000, 52556}) {
        QByteArray xml = "<zabu version=\"1.0\" id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">"
                         "<tree><track name=\"A\" entry=\"a.wav\"/></tree>";
        for (int i = 0; i < mixes; ++i)
            xml += "<mix name=\"" + QByteArray::number(i) + "\"/>";
        xml += "</zabu>";
        ZManifest manifest;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!manifest.parse(xml, &error)) {
            std::fprintf(stderr, "bench_manifest: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("parse with %d mixes (%lld bytes): %.1f ms\n", mixes,
                    static_cast<long long>(xml.size()), timer.nsecsElapsed() / 1e6);
    }
    return 0;
}
