#pragma once

// The gradient control with its picture: dialogs that show a three-colour gradient use this class.

#include "base/win32/dialog_ctrls.h"
#include "gfx/raw_graph.h"

class CCanvasGradientCtrl : public CWidgetGradientCtrl {
protected:
    void PaintCanvas(ITSGraphicsBase* graphics, int width, int height) override;

private:
    // 24 bits, of the client size; made again when the size changes.
    CRawGraph m_canvas;
};
