/*
 * Fixed tables of the keys in the two windows, from which the backgrounds can be drawn around
 * them. An entry pairs a widget name with its rectangle and the resource path of its resting
 * image; a fourth value ties it to a pane mode, and without one it keeps Shown::Always. The two
 * helpers build the paths, and every call returns a freshly built vector.
 */
#include "SkinLayout.h"

namespace SkinLayout {

namespace {
// The result starts with ":/", whereas SkinImage::resource holds its path without it, so strip
// that prefix before comparing the two.
QString button(const char* name)
{
    return QStringLiteral(":/Design/Buttons/") + name;
}
QString playList(const char* name)
{
    return QStringLiteral(":/Design/PlayList/") + name;
}
} // namespace

QVector<PlacedButton> mainButtons()
{
    // Rectangles are x, y, width, height. Keys of different panes may overlap because they don't
    // show together: manageButton covers x 536 to 620 in the play list pane, mixButton x 537 to
    // 589 in the track tree pane.
    return {
        {"reduceButton", {757, 52, 15, 32}, button("ReduceOff")},
        {"quitButton", {757, 84, 15, 31}, button("QuitOff")},
        {"improviseButton", {651, 376, 34, 34}, button("ImproviseOff"), Shown::TrackTreePane},
        {"mixButton", {537, 375, 53, 36}, button("MxOff"), Shown::TrackTreePane},
        {"mixVolumeButton", {601, 376, 34, 34}, button("MxVolOff"), Shown::TrackTreePane},
        {"optionButton", {71, 374, 95, 36}, button("OptionOff")},
        {"helpButton", {180, 375, 34, 34}, button("HelpOff")},
        {"stopButton", {74, 336, 34, 34}, button("StopOff")},
        {"muteButton", {128, 336, 34, 34}, button("MuteOff")},
        {"repeatButton", {180, 336, 34, 34}, button("RepeatOff")},
        {"loadButton", {232, 336, 34, 34}, button("LoadOff")},
        {"pauseButton", {232, 288, 34, 34}, button("PauseOff")},
        {"playButton", {179, 283, 35, 48}, button("PlayOff")},
        {"RWButton", {74, 288, 37, 40}, button("RWOff")},
        {"FWButton", {126, 288, 37, 40}, button("FWOff")},
        {"lastConfigButton", {452, 376, 34, 34}, button("ConfigLastOff"), Shown::Never},
        {"nextConfigButton", {487, 376, 34, 34}, button("ConfigNextOff"), Shown::Never},
        {"backButton", {59, 76, 13, 138}, button("BackOff")},
        {"nextButton", {333, 76, 13, 138}, button("NextOff")},
        {"playListButton", {432, 57, 85, 36}, playList("PlayListOff")},
        {"plusButton", {432, 373, 53, 36}, playList("PlusOff"), Shown::PlayListPane},
        {"moinsButton", {484, 373, 53, 36}, playList("MoinsOff"), Shown::PlayListPane},
        {"rdmButton", {636, 373, 36, 36}, playList("RandomOff"), Shown::PlayListPane},
        {"manageButton", {536, 373, 85, 36}, playList("ManageOff"), Shown::PlayListPane},
        {"zabuButton", {518, 57, 85, 36}, playList("ZabuOff")},
        {"repeatPLButton", {672, 374, 34, 34}, playList("RepeatPLOff"), Shown::PlayListPane},
        {"miniButton", {231, 374, 36, 36}, button("CompactOff")},
    };
}

QVector<PlacedButton> miniButtons()
{
    // Names such as playButton occur in both tables with different rectangles, so a name is unique
    // only within its own window. Here reduceButton ends where quitButton starts: 223 + 32 = 255.
    return {
        {"playButton", {61, 53, 35, 48}, button("PlayOff")},
        {"pauseButton", {170, 60, 34, 34}, button("PauseOff")},
        {"stopButton", {210, 60, 34, 34}, button("StopOff")},
        {"FWButton", {98, 58, 37, 40}, button("FWOff")},
        {"RWButton", {20, 58, 37, 40}, button("RWOff")},
        {"switchButton", {249, 59, 36, 36}, button("CompleteOff")},
        {"reduceButton", {223, 5, 32, 15}, button("ReduceFlatOff")},
        {"quitButton", {255, 5, 31, 15}, button("QuitFlatOff")},
    };
}

} // namespace SkinLayout
