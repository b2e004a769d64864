// Opening figures: writes containers of many short tracks (and unused entries) with libzip,
// and runs a command measuring its wall time and peak memory (getrusage of the child).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {
// 0.1 s of a mono 16-bit 44.1 kHz tone.
std::string wavBytes()
{
    const int frames = 4410;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // A sawtooth: every 100 frames climb from -15000 to 14700 in steps of 300, so it repeats
        // at 441 Hz and stays within a short.
        const short s = static_cast<short>((i % 100) * 300 - 15000);
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header and 8820 of
    // samples make 8856.
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(44100) + u32(88200) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

bool add(zip_t* zip, const std::string& name, const std::string& bytes, bool stored)
{
    // The source copies nothing: the strings live until zip_close.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    return index >= 0 && zip_set_file_compression(zip, zip_uint64_t(index),
                                                  stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
}

int make(const char* out, int tracks, int unused)
{
    const std::string wav = wavBytes();
    std::string xml = "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
                      "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\"><tree>\n";
    for (int i = 0; i < tracks; ++i)
        xml += "<track name=\"t" + std::to_string(i) + "\" entry=\"tracks/" + std::to_string(i) +
               ".wav\"/>\n";
    xml += "</tree></zabu>\n";
    int code = 0;
    zip_t* zip = zip_open(out, ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip || !add(zip, "manifest.xml", xml, false))
        return 1;
    // All tracks point at the one wav string, stored uncompressed, so the memory used here does
    // not grow by a WAV per track.
    for (int i = 0; i < tracks; ++i)
        if (!add(zip, "tracks/" + std::to_string(i) + ".wav", wav, true))
            return 1;
    const std::string empty;
    for (int i = 0; i < unused; ++i)
        if (!add(zip, "unused/" + std::to_string(i), empty, true))
            return 1;
    // libzip reads the sources and writes the archive only now, so a write error such as a full
    // disk shows up here and not in add().
    return zip_close(zip) == 0 ? 0 : 1;
}

int measure(const char* label, char** argv)
{
    // Taken before fork(), so the time covers starting the program as well as running it.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The child's output is dropped so that it cannot mix with the figures; its error messages
        // still come through.
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        // PROGRAM must be a path, as execv() does not search PATH. It returns only on failure, and
        // _exit() then ends the child without running the parent's exit handlers or flushing its
        // copied buffers.
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return 1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal is reported as 128, whichever signal it was.
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    // Linux gives ru_maxrss in kB. The child's exit status is only printed: measure() itself
    // returns 0 even when the program failed.
    std::printf("%s time: %.3f s\n%s peak memory: %.1f MB\n%s exit status: %d\n", label, seconds,
                label, usage.ru_maxrss / 1024.0, label, exitCode);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "make") == 0)
        return make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc >= 4 && std::strcmp(argv[1], "measure") == 0)
        return measure(argv[2], argv + 3);
    std::fprintf(stderr,
                 "usage: bench_open make OUT TRACKS UNUSED | measure LABEL PROGRAM [ARGS]\n");
    return 2;
}
