// The network diagram: one grid row per layer, each neuron a disc, each
// connection a line whose colour and width come from its weight.
#include <cstdlib>
#include <exception>
#include <vector>

#include "Bitmap.h"
#include "Checked.h"
#include "ReversePainter.h"
#include "ZyxFann.h"

namespace {

// The side in pixels of one grid cell.
const int32_t span = 100;

struct TNeuron {
    int32_t x;  // position within its layer, 0 on the left
    int32_t y;  // index of its layer, 0 for the input layer at the top
    bool isBias;
};

int32_t cellCentre(int32_t cell) { return checkedAdd(checkedMul(cell, span), span / 2); }

const TNeuron& neuronAt(const std::vector<TNeuron>& neurons, uint32_t index)
{
    if (index >= neurons.size()) throw ERangeError();
    return neurons[index];
}

}  // namespace

void TZyxFann::CreateNeuronBmp(TBitmap& bmp) const
{
    const std::vector<TFann_Connection> Connections = GetConnectionArray();
    const std::vector<uint32_t> NeuronNums = GetLayerArray();
    const std::vector<uint32_t> BiasNums = GetBiasArray();
    // Nothing to draw on: refused before the bitmap is touched.
    if (Connections.empty() || NeuronNums.empty()) throw ERangeError();

    std::vector<TNeuron> Neurons;
    for (std::size_t i = 0; i < NeuronNums.size(); ++i) {
        const int32_t y = static_cast<int32_t>(i);
        for (uint32_t j = 0; j < NeuronNums[i]; ++j) Neurons.push_back({static_cast<int32_t>(j), y, false});
        for (uint32_t j = 0; j < BiasNums[i]; ++j)
            Neurons.push_back({checkedAdd(static_cast<int32_t>(NeuronNums[i]), static_cast<int32_t>(j)), y, true});
    }
    int32_t largestX = 0;
    for (const TNeuron& n : Neurons) largestX = std::max(largestX, n.x);
    const int32_t max_x = checkedAdd(largestX, 1);
    const int32_t max_y = static_cast<int32_t>(NeuronNums.size());

    // Both sides at once: the size never passes through the caller's old height.
    bmp.SetSize(checkedMul(max_x, span), checkedMul(max_y, span));
    TCanvas& canvas = bmp.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(bmp.Bounds());

    // The lines in their order, each checked as it is reached; a failure ends
    // the list, and the lines before it are still drawn.
    struct TLine {
        TPoint from, to;
        int32_t width;
        TColor color;
    };
    std::vector<TLine> lines;
    lines.reserve(Connections.size());
    std::exception_ptr failure;
    try {
        for (const TFann_Connection& c : Connections) {
            const TNeuron& from = neuronAt(Neurons, c.from_neuron);
            const TNeuron& to = neuronAt(Neurons, c.to_neuron);
            int32_t ConWeight = truncToInt32(c.weight);
            // Every weight below 1.0 is red, from 1.0 on black; the width is the truncated size.
            const TColor ConColor = ConWeight <= 0 ? clRed : clBlack;
            if (ConWeight == INT32_MIN) throw EIntOverflow();
            ConWeight = std::abs(ConWeight);
            if (ConWeight == 0) ConWeight = 1;
            lines.push_back({{cellCentre(from.x), cellCentre(from.y)}, {cellCentre(to.x), cellCentre(to.y)}, ConWeight, ConColor});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Tens of thousands of lines cross each other: painted last first, each
    // pixel is written once, and the picture is the one drawn in order.
    if (canvas.Pen.Style == TPenStyle::psSolid) {
        TReversePainter painter(bmp);
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            painter.LineUnder(line->from, line->to, line->width, line->color);
    }
    // The canvas ends as drawing the lines in order leaves it.
    if (!lines.empty()) {
        canvas.Pen.Color = lines.back().color;
        canvas.Pen.Width = lines.back().width;
        canvas.MoveTo(lines.back().to.X, lines.back().to.Y);
    }
    if (failure) std::rethrow_exception(failure);

    // The discs go last, over the ends of the lines; their outline keeps the last line's width.
    for (const TNeuron& n : Neurons) {
        const TColor ConColor = n.isBias ? clOrange : clBlue;
        canvas.Pen.Color = ConColor;
        canvas.Brush.Color = ConColor;
        const int32_t cx = cellCentre(n.x);
        const int32_t cy = cellCentre(n.y);
        canvas.Ellipse(checkedSub(cx, span / 8), checkedSub(cy, span / 8), checkedAdd(cx, span / 8),
                       checkedAdd(cy, span / 8));
    }
}
