/*
 * Holds the main window's layout as compile-time data: each control is one entry that pairs its
 * identity and kind with its text, rectangle and resize behaviour. The entries are listed in tab
 * order, not by position, so the Rename button, which stands between Clear all and Effect on the
 * top row, comes near the end. Moving an entry within the array therefore changes keyboard
 * navigation but not where the control appears.
 */
#pragma once

#include "mainwindow/MainControl.h"
#include "mainwindow/ResizeLayout.h"

#include <array>

namespace glyphmason::mainwindow {

// RightLabel serves the captions CX, CY and BPP, each ending 4 units before its number box: CX
// ends at 287 + 15 = 302 and its box starts at 306.
enum class ControlKind {
    PushButton,
    Label,
    RightLabel,
    ComboBox,
    CheckBox,
    NumberBox,
    ImageList,
    ColourButton
};

// One control of the main dialog's template: number, kind, text, place and size in dialog units, and
// how it follows a resize.
struct TemplateControl {
    MainControl id;
    ControlKind kind;
    // An ampersand marks the next letter as the shortcut key, so "E&ffect" answers to F. If an
    // entry is removed while the array size stays 30, the last element is value-initialised and
    // this pointer is null.
    const char* text;
    // Horizontal and vertical dialog units scale separately with the font, so x and width need a
    // different conversion factor from y and height.
    int x;
    int y;
    int width;
    int height;
    Anchor anchor;
};

// The right column ends at 424 + 59 = 483 and the Save button at 438 + 45 = 483, which leaves the
// same 7 units as the left margin.
inline constexpr int mainDialogWidth = 490;
// The list ends at 26 + 229 = 255, 5 units above the option row that starts at 260.
inline constexpr int mainDialogHeight = 280;

// The controls in template order, which is also the tab order.
inline constexpr std::array<TemplateControl, 30> mainTemplate{{
    {MainControl::AddButton, ControlKind::PushButton, "&Add ...", 7, 7, 45, 14, Anchor::Fixed},
    {MainControl::RemoveButton, ControlKind::PushButton, "&Remove", 53, 7, 45, 14, Anchor::Fixed},
    {MainControl::ClearAllButton, ControlKind::PushButton, "&Clear all", 99, 7, 45, 14, Anchor::Fixed},
    {MainControl::EffectButton, ControlKind::PushButton, "E&ffect", 191, 7, 45, 14, Anchor::Fixed},
    {MainControl::ToPngButton, ControlKind::PushButton, "To &PNG", 254, 7, 45, 14, Anchor::Fixed},
    {MainControl::ExportButton, ControlKind::PushButton, "&Export ...", 346, 7, 45, 14, Anchor::Fixed},
    {MainControl::InterpolationLabel, ControlKind::Label, "Interpolation:", 424, 29, 59, 8,
     Anchor::RightEdge},
    {MainControl::InterpolationBox, ControlKind::ComboBox, "", 424, 39, 59, 119, Anchor::RightEdge},
    {MainControl::TopButton, ControlKind::PushButton, "&Top", 424, 58, 59, 14, Anchor::RightEdge},
    {MainControl::UpButton, ControlKind::PushButton, "&Up", 424, 73, 59, 14, Anchor::RightEdge},
    {MainControl::DownButton, ControlKind::PushButton, "&Down", 424, 88, 59, 14, Anchor::RightEdge},
    {MainControl::BottomButton, ControlKind::PushButton, "&Bottom", 424, 103, 59, 14, Anchor::RightEdge},
    {MainControl::ExitButton, ControlKind::PushButton, "E&xit", 424, 245, 59, 14, Anchor::RightAndBottom},
    {MainControl::AboutButton, ControlKind::PushButton, "Abou&t...", 424, 260, 59, 14,
     Anchor::RightAndBottom},
    {MainControl::ImageList, ControlKind::ImageList, "", 7, 26, 405, 229, Anchor::Grow},
    {MainControl::BackgroundLabel, ControlKind::Label, "BG Color :", 7, 264, 41, 8, Anchor::BottomEdge},
    {MainControl::ColourButton, ControlKind::ColourButton, "", 50, 260, 45, 14, Anchor::BottomEdge},
    {MainControl::TransparentBox, ControlKind::CheckBox, "Transparent", 98, 263, 60, 10, Anchor::BottomEdge},
    {MainControl::AutoResizeBox, ControlKind::CheckBox, "Auto resi&ze", 163, 263, 60, 10, Anchor::BottomEdge},
    {MainControl::AutoCenterBox, ControlKind::CheckBox, "Auto &center", 226, 263, 60, 10, Anchor::BottomEdge},
    {MainControl::CellWidthLabel, ControlKind::RightLabel, "CX:", 287, 264, 15, 8, Anchor::BottomEdge},
    {MainControl::CellWidthBox, ControlKind::NumberBox, "", 306, 260, 20, 14, Anchor::BottomEdge},
    {MainControl::CellHeightLabel, ControlKind::RightLabel, "CY:", 330, 264, 15, 8, Anchor::BottomEdge},
    {MainControl::CellHeightBox, ControlKind::NumberBox, "", 349, 260, 20, 14, Anchor::BottomEdge},
    {MainControl::BitsPerPixelLabel, ControlKind::RightLabel, "BPP:", 373, 264, 15, 8, Anchor::BottomEdge},
    {MainControl::BitsPerPixelBox, ControlKind::NumberBox, "", 392, 260, 20, 14, Anchor::BottomEdge},
    {MainControl::LoadButton, ControlKind::PushButton, "&Load ...", 392, 7, 45, 14, Anchor::Fixed},
    {MainControl::SaveButton, ControlKind::PushButton, "&Save ...", 438, 7, 45, 14, Anchor::Fixed},
    {MainControl::RenameButton, ControlKind::PushButton, "Re&name ...", 145, 7, 45, 14, Anchor::Fixed},
    {MainControl::ImportButton, ControlKind::PushButton, "&Import ...", 300, 7, 45, 14, Anchor::Fixed},
}};

} // namespace glyphmason::mainwindow
