#ifndef PLAYLISTSHAPES_H
#define PLAYLISTSHAPES_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QUrl>

// Playlist files in the shapes other players and radio sites write them, written by hand, and
// the rows each must give. They name the music that makePlaylistMusic() makes in a folder:
//   music/song.ogg       "Song" by "Artist", 3 s
//   music/Café #1.flac   no tags, 2 s
// and a stream that is never asked for (nothing listens on port 9).
struct PlaylistShape
{
    QString name;
    QString file; // the playlist's name in the folder
    QByteArray bytes;
    QStringList titles;
    QStringList times;
    QStringList authors;
    QStringList paths;
};

inline bool makePlaylistMusic(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.mkpath("music"))
        return false;
    const QStringList tone = {"-r", "8000", "-c", "1"};
    return QProcess::execute("sox", QStringList{"-q", "-n", "--comment", "", "--add-comment",
                                                "TITLE=Song", "--add-comment", "ARTIST=Artist"}
                                        << tone << dir.filePath("music/song.ogg") << "synth"
                                        << "3"
                                        << "sine"
                                        << "440") == 0 &&
           QProcess::execute("sox", QStringList{"-q", "-n", "--comment", ""}
                                        << tone << dir.filePath("music/Café #1.flac") << "synth"
                                        << "2"
                                        << "sine"
                                        << "440") == 0;
}

inline QList<PlaylistShape> playlistShapes(const QString& folder)
{
    const QString dir = QDir(folder).absolutePath();
    const QString song = dir + "/music/song.ogg";
    const QString cafe = dir + "/music/Café #1.flac";
    const QString radio = "http://127.0.0.1:9/radio";
    // As players write a file URI: every byte outside the unreserved set percent-encoded.
    const QByteArray uri = QUrl::fromLocalFile(dir).toEncoded();
    const QByteArray songUri = uri + "/music/song.ogg";
    const QByteArray cafeUri = uri + "/music/Caf%C3%A9%20%231.flac";
    const auto text = [&](QString t) {
        return t.replace("@DIR@", dir)
            .replace("@SONG@", QString::fromLatin1(songUri))
            .replace("@CAFE@", QString::fromLatin1(cafeUri))
            .toUtf8();
    };
    QList<PlaylistShape> shapes;
    // The file's words fill in only what the entry does not tell: its tags win.
    shapes << PlaylistShape{"M3U8 as VLC writes it",
                            "vlc.m3u8",
                            text("#EXTM3U\n#EXTINF:99,Wrong - Words\n@SONG@\n"
                                 "#EXTINF:2,Track One\n#EXTVLCOPT:network-caching=1000\n@CAFE@\n"
                                 "#EXTINF:-1,Radio Zabu\n" +
                                 radio + "\n"),
                            {"Song", "Track One", "Radio Zabu"},
                            {"0:03", "0:02", ""},
                            {"Artist", "", ""},
                            {song, cafe, radio}};
    shapes << PlaylistShape{"M3U from Windows: Latin-1, CR LF, backslashes, attributes",
                            "windows.m3u",
                            QString("#EXTM3U\r\n#EXTINF:2,Café\r\nmusic\\Café #1.flac\r\n"
                                    "#EXTINF:-1 tvg-name=\"a, b\",Radio, live\r\n" +
                                    radio + "\r\nmusic\\song.ogg\r\n")
                                .toLatin1(),
                            {"Café", "Radio, live", "Song"},
                            {"0:02", "", "0:03"},
                            {"", "", "Artist"},
                            {cafe, radio, song}};
    shapes << PlaylistShape{"PLS as Audacious writes it",
                            "audacious.pls",
                            text("[playlist]\nNumberOfEntries=2\nFile1=@SONG@\nFile2=@CAFE@\n"),
                            {"Song", "Café #1"},
                            {"0:03", "0:02"},
                            {"Artist", ""},
                            {song, cafe}};
    shapes << PlaylistShape{"PLS as Strawberry writes it",
                            "strawberry.pls",
                            text("[playlist]\nFile1=@DIR@/music/song.ogg\nTitle1=Song\n"
                                 "Length1=3\nFile2=music/Café #1.flac\nTitle2=Track One\n"
                                 "Length2=2\nNumberOfEntries=2\nVersion=2\n"),
                            {"Song", "Track One"},
                            {"0:03", "0:02"},
                            {"Artist", ""},
                            {song, cafe}};
    shapes << PlaylistShape{"PLS of a radio site: keys in any case and order, CR LF",
                            "radio.pls",
                            text("[Playlist]\r\nnumberofentries=2\r\nTitle2=Radio Zabu\r\n"
                                 "file2 = " +
                                 radio + "\r\nLENGTH2=-1\r\nFILE1=music/song.ogg\r\nVersion=2\r\n"),
                            {"Song", "Radio Zabu"},
                            {"0:03", ""},
                            {"Artist", ""},
                            {song, radio}};
    shapes << PlaylistShape{
        "XSPF as VLC writes it",
        "vlc.xspf",
        text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<playlist xmlns=\"http://xspf.org/ns/0/\" "
             "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\" version=\"1\">\n"
             "\t<title>Playlist</title>\n\t<trackList>\n"
             "\t\t<track>\n\t\t\t<location>@CAFE@</location>\n"
             "\t\t\t<title>Track One</title>\n\t\t\t<duration>2000</duration>\n"
             "\t\t\t<extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
             "\t\t\t\t<vlc:id>0</vlc:id>\n\t\t\t</extension>\n\t\t</track>\n"
             "\t\t<track>\n\t\t\t<location>" +
             radio +
             "</location>\n\t\t\t<title>Radio Zabu</title>\n"
             "\t\t\t<extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
             "\t\t\t\t<vlc:id>1</vlc:id>\n"
             "\t\t\t\t<vlc:option>network-caching=1000</vlc:option>\n"
             "\t\t\t</extension>\n\t\t</track>\n\t</trackList>\n"
             "\t<extension application=\"http://www.videolan.org/vlc/playlist/0\">\n"
             "\t\t<vlc:item tid=\"0\"/>\n\t\t<vlc:item tid=\"1\"/>\n\t</extension>\n"
             "</playlist>\n"),
        {"Track One", "Radio Zabu"},
        {"0:02", ""},
        {"", ""},
        {cafe, radio}};
    shapes << PlaylistShape{
        "XSPF as Audacious writes it",
        "audacious.xspf",
        text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
             "  <title>Evening</title>\n  <trackList>\n"
             "    <track>\n      <location>@SONG@</location>\n      <title>Song</title>\n"
             "      <creator>Artist</creator>\n      <album>Tones</album>\n"
             "      <duration>3000</duration>\n    </track>\n"
             "    <track>\n      <location>@CAFE@</location>\n      <title>Piste</title>\n"
             "      <creator>Quelqu'un</creator>\n      <duration>2000</duration>\n"
             "      <meta rel=\"mime-type\">audio/flac</meta>\n    </track>\n"
             "  </trackList>\n</playlist>\n"),
        {"Song", "Piste"},
        {"0:03", "0:02"},
        {"Artist", "Quelqu'un"},
        {song, cafe}};
    // Strawberry writes plain paths, relative or not, where XSPF asks for URIs.
    shapes << PlaylistShape{
        "XSPF as Strawberry writes it: plain paths",
        "strawberry.xspf",
        text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
             "    <trackList>\n        <track>\n"
             "            <location>music/Café #1.flac</location>\n"
             "            <title>Track One</title>\n            <duration>2000</duration>\n"
             "        </track>\n        <track>\n"
             "            <location>@DIR@/music/song.ogg</location>\n"
             "            <image>@DIR@/music/cover.jpg</image>\n"
             "        </track>\n    </trackList>\n</playlist>\n"),
        {"Track One", "Song"},
        {"0:02", "0:03"},
        {"", "Artist"},
        {cafe, song}};
    return shapes;
}

#endif
