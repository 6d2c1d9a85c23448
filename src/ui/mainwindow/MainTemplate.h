#pragma once

#include "mainwindow/ResizeLayout.h"

#include <array>

namespace glyphmason::mainwindow {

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
    int id;
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    Anchor anchor;
};

inline constexpr int mainDialogWidth = 490;
inline constexpr int mainDialogHeight = 280;

// The controls in template order, which is also the tab order.
inline constexpr std::array<TemplateControl, 30> mainTemplate{{
    {1001, ControlKind::PushButton, "&Add ...", 7, 7, 45, 14, Anchor::Fixed},
    {1002, ControlKind::PushButton, "&Remove", 53, 7, 45, 14, Anchor::Fixed},
    {1008, ControlKind::PushButton, "&Clear all", 99, 7, 45, 14, Anchor::Fixed},
    {1009, ControlKind::PushButton, "E&ffect", 191, 7, 45, 14, Anchor::Fixed},
    {1, ControlKind::PushButton, "To &PNG", 254, 7, 45, 14, Anchor::Fixed},
    {1007, ControlKind::PushButton, "&Export ...", 346, 7, 45, 14, Anchor::Fixed},
    {1022, ControlKind::Label, "Interpolation:", 424, 29, 59, 8, Anchor::RightEdge},
    {1037, ControlKind::ComboBox, "", 424, 39, 59, 119, Anchor::RightEdge},
    {1003, ControlKind::PushButton, "&Top", 424, 58, 59, 14, Anchor::RightEdge},
    {1004, ControlKind::PushButton, "&Up", 424, 73, 59, 14, Anchor::RightEdge},
    {1005, ControlKind::PushButton, "&Down", 424, 88, 59, 14, Anchor::RightEdge},
    {1006, ControlKind::PushButton, "&Bottom", 424, 103, 59, 14, Anchor::RightEdge},
    {2, ControlKind::PushButton, "E&xit", 424, 245, 59, 14, Anchor::RightAndBottom},
    {57664, ControlKind::PushButton, "Abou&t...", 424, 260, 59, 14, Anchor::RightAndBottom},
    {1000, ControlKind::ImageList, "", 7, 26, 405, 229, Anchor::Grow},
    {1014, ControlKind::Label, "BG Color :", 7, 264, 41, 8, Anchor::BottomEdge},
    {1010, ControlKind::ColourButton, "", 50, 260, 45, 14, Anchor::BottomEdge},
    {1013, ControlKind::CheckBox, "Transparent", 98, 263, 60, 10, Anchor::BottomEdge},
    {1011, ControlKind::CheckBox, "Auto resi&ze", 163, 263, 60, 10, Anchor::BottomEdge},
    {1012, ControlKind::CheckBox, "Auto &center", 226, 263, 60, 10, Anchor::BottomEdge},
    {1016, ControlKind::RightLabel, "CX:", 287, 264, 15, 8, Anchor::BottomEdge},
    {1019, ControlKind::NumberBox, "", 306, 260, 20, 14, Anchor::BottomEdge},
    {1017, ControlKind::RightLabel, "CY:", 330, 264, 15, 8, Anchor::BottomEdge},
    {1020, ControlKind::NumberBox, "", 349, 260, 20, 14, Anchor::BottomEdge},
    {1018, ControlKind::RightLabel, "BPP:", 373, 264, 15, 8, Anchor::BottomEdge},
    {1021, ControlKind::NumberBox, "", 392, 260, 20, 14, Anchor::BottomEdge},
    {1015, ControlKind::PushButton, "&Load ...", 392, 7, 45, 14, Anchor::Fixed},
    {1023, ControlKind::PushButton, "&Save ...", 438, 7, 45, 14, Anchor::Fixed},
    {1024, ControlKind::PushButton, "Re&name ...", 145, 7, 45, 14, Anchor::Fixed},
    {3, ControlKind::PushButton, "&Import ...", 300, 7, 45, 14, Anchor::Fixed},
}};

} // namespace glyphmason::mainwindow
