#pragma once

#include "session/OptionControls.h"

namespace glyphmason::mainwindow {

// The main window's controls by number; each control carries its number as its object name. The option
// controls keep the numbers the export reads them by.
enum class MainControl : int {
    ToPngButton = 1,
    ExitButton = 2,
    ImportButton = 3,
    ImageList = 1000,
    AddButton = 1001,
    RemoveButton = 1002,
    TopButton = 1003,
    UpButton = 1004,
    DownButton = 1005,
    BottomButton = 1006,
    ExportButton = 1007,
    ClearAllButton = 1008,
    EffectButton = 1009,
    ColourButton = session::colourButton,
    AutoResizeBox = session::autoResizeBox,
    AutoCenterBox = session::autoCenterBox,
    TransparentBox = session::transparentBox,
    BackgroundLabel = 1014,
    LoadButton = 1015,
    CellWidthLabel = 1016,
    CellHeightLabel = 1017,
    BitsPerPixelLabel = 1018,
    CellWidthBox = session::cellWidthBox,
    CellHeightBox = session::cellHeightBox,
    BitsPerPixelBox = session::bitsPerPixelBox,
    InterpolationLabel = 1022,
    SaveButton = 1023,
    RenameButton = 1024,
    InterpolationBox = session::interpolationBox,
    // Added to the template's controls, in the free space of the right-hand column.
    PreviewBox = 1038,
    ToolbarSetButton = 1039,
    AboutButton = 57664,
};

[[nodiscard]] constexpr int controlNumber(MainControl control) {
    return static_cast<int>(control);
}

} // namespace glyphmason::mainwindow
