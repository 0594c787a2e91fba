#include "mainwindow/MainWindowLayout.h"

namespace veldrask {

MainWindowLayout ComputeMainWindowLayout(const MainWindowLayoutInput& in) {
    const MainWindowMetrics& m = in.metrics;
    MainWindowLayout out;
    out.separatorTop =
        in.height / 2 - in.separatorHeight / 2 - in.tengwarLabelHeight - in.buttonBarHeight;
    out.separatorWidth = in.width;
    out.labelTop = out.separatorTop + 240;
    out.sizeBoxTop = out.separatorTop + 180;

    const int clientWidth = in.width - 2 * m.frameWidth;
    if (clientWidth < 0)
        return out;
    out.inputWidth = clientWidth;
    const int inputHeight = out.separatorTop - in.inputTop;
    if (inputHeight < 0)
        return out;
    out.inputHeight = inputHeight;

    // Too small for the Tengwar pane: the container takes the button bar's width and the
    // window's height, and the pane stays as it was.
    auto paneFailure = [&] {
        out.containerWidth = in.buttonBarWidth;
        out.containerHeight = in.height;
        return out;
    };
    out.containerWidth = clientWidth;
    out.containerTop = out.separatorTop + 480;
    const int containerHeight =
        in.height - (*out.containerTop + 2 * m.frameHeight + m.captionHeight + m.menuHeight) -
        in.buttonBarHeight;
    if (containerHeight < 0)
        return paneFailure();
    out.containerHeight = containerHeight;

    const int paneWidth = clientWidth - m.pixelWidth;
    const int paneHeight = containerHeight - m.pixelHeight;
    if (paneWidth < 0)
        return paneFailure();
    out.paneWidth = paneWidth;
    if (paneHeight < 0)
        return paneFailure();
    out.paneHeight = paneHeight;
    out.scrollHeight = paneHeight;
    out.scrollLeft = paneWidth - in.scrollWidth;

    out.sizeBoxLeft = clientWidth - in.sizeBoxWidth;
    out.sizeLabelLeft = *out.sizeBoxLeft - in.sizeLabelWidth;
    out.complete = true;
    return out;
}

} // namespace veldrask
