// The placement arithmetic of the main window, on numbers alone (twips), so that it can be
// checked for any window size without a window.
#pragma once

#include <optional>

namespace veldrask {

struct MainWindowMetrics {
    int frameWidth = 0;  // one side of the sizable frame, horizontally
    int frameHeight = 0; // one side of the sizable frame, vertically
    int captionHeight = 0;
    int menuHeight = 0;
    int pixelWidth = 15;  // one pixel in twips, horizontally
    int pixelHeight = 15; // and vertically
};

struct MainWindowLayoutInput {
    int width = 0; // the window's outer size
    int height = 0;
    MainWindowMetrics metrics;
    int separatorHeight = 72;
    int tengwarLabelHeight = 192;
    int buttonBarHeight = 495;
    int buttonBarWidth = 0; // the client width the button bar spans
    int inputTop = 360;
    int sizeBoxWidth = 732;
    int sizeLabelWidth = 630;
    int scrollWidth = 255;
};

// What LayoutMainWindow assigns. An empty value is left as it was: the arithmetic stops at the
// first length that comes out negative.
struct MainWindowLayout {
    int separatorTop = 0;
    int separatorWidth = 0;
    int labelTop = 0; // the "Tengwar:" and "Fontsize:" captions
    int sizeBoxTop = 0;
    std::optional<int> inputWidth, inputHeight;
    std::optional<int> containerWidth, containerTop, containerHeight;
    std::optional<int> paneWidth, paneHeight;
    std::optional<int> scrollLeft, scrollHeight;
    std::optional<int> sizeBoxLeft, sizeLabelLeft;
    // The layout ran to the end; only then does the Tengwar pane refresh.
    bool complete = false;
};

MainWindowLayout ComputeMainWindowLayout(const MainWindowLayoutInput& in);

} // namespace veldrask
