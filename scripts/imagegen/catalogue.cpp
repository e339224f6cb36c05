/*
 * Lists every generated picture as a Picture value: its bundle, its file name with .png appended,
 * its pixel size, optional stretching marks and the function that paints it. picture() leaves the
 * marks empty and takes any bundle; skin() always uses res_app and carries marks. Icons come from
 * glyph tables: addIconPairs turns each entry into an idle and a highlighted picture through the
 * paint-function builders of icons.cpp, at the table's size and frame. catalogue() pushes 59
 * entries in a fixed order, ending with the busy strip in res_ui.
 */
#include "catalogue.h"

#include "artwork.h"
#include "icons.h"
#include "listart.h"
#include "mapart.h"
#include "panels.h"
#include "playerart.h"
#include "radioart.h"
#include "searchart.h"

namespace Orvik::ImageGen {

namespace {

const QString kAppBundle = QStringLiteral("res_app");
const QString kUiBundle = QStringLiteral("res_ui");
const QString kPng = QStringLiteral(".png");
const QString kHighlighted = QStringLiteral("_hl");

constexpr QSize kTabIconSize(60, 60);
constexpr QSize kTitleIconSize(40, 40);
constexpr QSize kPlayerIconSize(56, 56);
constexpr QSize kOverlayButtonSize(32, 32);
constexpr qreal kOverlayGlyphScale = 0.8;
constexpr QSize kRatingStarSize(12, 12);
constexpr QSize kThumbnailSize(120, 90);
constexpr QSize kTitleLabelSize(180, 40);  // as high as the title bar's buttons

// Pairs a base file name with the function that builds its glyph; the tables are plain arrays
// handed to addIconPairs as begin and end pointers.
struct NamedGlyph {
    const char* name;
    GlyphFunction glyph;
};

// Seven tab glyphs give 14 pictures; videoGlyph also appears among the player's buttons under
// another name and size.
const NamedGlyph kTabGlyphs[] = {
    {"tab_library", libraryGlyph},
    {"tab_audio_player", mediaPlayerGlyph},
    {"tab_community", communityGlyph},
    {"tab_radio", radioGlyph},
    {"tab_video", videoGlyph},
    {"tab_full_screen_on", maximizeGlyph},
    {"tab_full_screen_off", restoreGlyph},
};

const NamedGlyph kTitleGlyphs[] = {
    {"btn_back", backGlyph},
    {"btn_full_screen", enterFullScreenGlyph},
};

const NamedGlyph kPlayerGlyphs[] = {
    {"btn_repeat", repeatGlyph},
    {"btn_shuffle", shuffleGlyph},
    {"btn_play_back", previousGlyph},
    {"btn_play", playGlyph},
    {"btn_pause", pauseGlyph},
    {"btn_stop", stopGlyph},
    {"btn_play_forward", nextGlyph},
    {"btn_video", videoGlyph},
};

// The stretching spans of the skins (marked columns, then marked rows).
constexpr SkinMarks kButtonMarks{19, 49, 10, 30};
constexpr SkinMarks kTextFieldMarks{17, 194, 7, 22};
// Each span lies inside the size its skin gets in catalogue(), for example the backdrop's columns
// 1–320 and rows 1–456 within its 321 × 457 pixels.
constexpr SkinMarks kBackdropMarks{1, 320, 1, 456};
constexpr SkinMarks kSideBarMarks{1, 39, 1, 320};
constexpr SkinMarks kTitleBarMarks{1, 150, 2, 37};
constexpr SkinMarks kPlayerBarMarks{1, 150, 3, 40};
constexpr SkinMarks kLyricPanelMarks{12, 238, 12, 91};
constexpr SkinMarks kAdvertPanelMarks{9, 111, 9, 39};

Picture picture(const QString& bundle, const QString& name, QSize size, PaintFunction paint)
{
    // std::nullopt: a plain picture has no stretching spans.
    return {bundle, name + kPng, size, std::nullopt, std::move(paint)};
}

Picture skin(const QString& name, QSize size, SkinMarks marks, PaintFunction paint)
{
    return {kAppBundle, name + kPng, size, marks, std::move(paint)};
}

// The idle and the highlighted picture of every glyph of the list.
void addIconPairs(std::vector<Picture>& list, const NamedGlyph* begin, const NamedGlyph* end, QSize size,
                  IconFrame frame)
{
    for (const NamedGlyph* entry = begin; entry != end; ++entry) {
        // For "tab_library" this adds tab_library.png and tab_library_hl.png; the lambdas keep
        // only the glyph function and frame, so nothing is drawn until a painter is supplied.
        const QString name = QString::fromLatin1(entry->name);
        list.push_back(picture(kAppBundle, name, size, plainIcon(entry->glyph, frame)));
        list.push_back(picture(kAppBundle, name + kHighlighted, size, highlightedIcon(entry->glyph, frame)));
    }
}

} // namespace

std::vector<Picture> catalogue()
{
    std::vector<Picture> list;
    // 412 × 318 holds the 380 px wide glow and the 265 px wave, which paintSplash centres
    // horizontally.
    list.push_back(picture(kAppBundle, QStringLiteral("splash_screen_pict"), QSize(412, 318), paintSplash));
    list.push_back(skin(QStringLiteral("main_bg"), QSize(321, 457), kBackdropMarks, paintBackdrop));
    list.push_back(skin(QStringLiteral("btn_bg"), QSize(69, 41), kButtonMarks, paintButton));
    list.push_back(skin(QStringLiteral("btn_bg_hl"), QSize(69, 41), kButtonMarks, paintPressedButton));
    list.push_back(skin(QStringLiteral("line_edit_bg"), QSize(209, 29), kTextFieldMarks, paintTextField));
    list.push_back(picture(kAppBundle, QStringLiteral("list_item_bg"), QSize(151, 41), paintSelection));
    list.push_back(picture(kAppBundle, QStringLiteral("rating_empty"), kRatingStarSize, paintEmptyStar));
    list.push_back(picture(kAppBundle, QStringLiteral("rating_half"), kRatingStarSize, paintHalfStar));
    list.push_back(picture(kAppBundle, QStringLiteral("rating_full"), kRatingStarSize, paintFullStar));
    list.push_back(picture(kAppBundle, QStringLiteral("loading_thumb"), kThumbnailSize, paintLoadingThumbnail));
    list.push_back(picture(kAppBundle, QStringLiteral("lbl_shoutcast"), kTitleLabelSize, paintShoutcastLabel));
    list.push_back(skin(QStringLiteral("main_toolbar_bg"), QSize(43, 321), kSideBarMarks, paintSideBar));
    list.push_back(skin(QStringLiteral("title_toolbar_bg"), QSize(151, 41), kTitleBarMarks, paintTitleBar));
    list.push_back(skin(QStringLiteral("player_toolbar_bg"), QSize(151, 41), kPlayerBarMarks, paintPlayerBar));

    // The icon block is ordered as the seven tab pairs, the playing variant of the player tab, the
    // two title pairs, the eight player pairs, then the overlay button.
    addIconPairs(list, std::begin(kTabGlyphs), std::end(kTabGlyphs), kTabIconSize, kTabFrame);
    // Only the player tab has a playing state, and it gets no highlighted counterpart.
    list.push_back(picture(kAppBundle, QStringLiteral("tab_audio_player_playing"), kTabIconSize,
                           playingIcon(mediaPlayerGlyph, kTabFrame)));
    addIconPairs(list, std::begin(kTitleGlyphs), std::end(kTitleGlyphs), kTitleIconSize, kTitleFrame);
    addIconPairs(list, std::begin(kPlayerGlyphs), std::end(kPlayerGlyphs), kPlayerIconSize, kPlayerFrame);
    // At scale 0.8 the 24-unit glyph covers 19.2 px of the 32 px disc.
    list.push_back(picture(kAppBundle, QStringLiteral("btn_back_from_full_screen"), kOverlayButtonSize,
                           overlayButton(leaveFullScreenGlyph, kOverlayGlyphScale)));

    list.push_back(skin(QStringLiteral("player_lyric_bg"), QSize(250, 103), kLyricPanelMarks, paintLyricPanel));
    list.push_back(skin(QStringLiteral("ads_bg"), QSize(121, 49), kAdvertPanelMarks, paintAdvertPanel));
    list.push_back(picture(kAppBundle, QStringLiteral("player_album_bg"), QSize(256, 256), paintAlbumPlaceholder));

    list.push_back(picture(kAppBundle, QStringLiteral("badge_youtube_white"), QSize(72, 48), paintVideoBadge));
    list.push_back(picture(kAppBundle, QStringLiteral("map_marker"), QSize(20, 20), paintMapMarker));
    list.push_back(picture(kAppBundle, QStringLiteral("map_avatar_default"), QSize(48, 48), paintMapAvatar));
    list.push_back(picture(kAppBundle, QStringLiteral("map_video_search_btn"), QSize(32, 32), paintVideoSearchButton));
    list.push_back(picture(kAppBundle, QStringLiteral("map_world_view_btn"), QSize(32, 32), paintWorldViewButton));

    // Width 8 × 40 = 320 and height 40 give one square cell per frame, exactly what
    // paintSpinnerStrip steps through.
    list.push_back(picture(kUiBundle, QStringLiteral("progress_anim"),
                           QSize(kSpinnerFrames * kSpinnerFrameSize, kSpinnerFrameSize), paintSpinnerStrip));
    return list;
}

} // namespace Orvik::ImageGen
