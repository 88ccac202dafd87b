#pragma once
// How a drawing's 32 inputs become its ten scores. With nothing taught, the
// file's network reads alone. Once a user taught the window, the network
// adapted to them reads the drawings near what was taught, the file's own
// network those far from all of it, and between them a share of each; then
// the taught drawings are recalled (recallTaught). A lesson moves the adapted
// network well beyond the person's own ways of writing, where it read other
// people's digits worse; near them, where it teaches, it reads alone.
#include <span>

#include "Drawing.h"

class TZyxFann;

// A drawing this near a taught one (the root of their inputs' summed squared
// differences) is read by the adapted network alone; one this far from every
// taught drawing by the file's network alone.
inline constexpr float kAdaptedNear = 0.6f;
inline constexpr float kAdaptedFar = 1.0f;

// The share of the adapted network's scores, 0 to 1, at a distance from the
// nearest taught drawing: all of it up to kAdaptedNear, falling evenly to none
// at kAdaptedFar.
float adaptedShare(float distance);

class TReader {
public:
    // The network alone: a network reads as itself wherever a reader is asked for.
    TReader(const TZyxFann& net) : FLoaded(net), FAdapted(net) {}
    // The file's network, the copy adapted to the taught drawings, and the
    // drawings; all three must outlive the reader.
    TReader(const TZyxFann& loaded, const TZyxFann& adapted, std::span<const TDrawing> taught)
        : FLoaded(loaded), FAdapted(adapted), FTaught(taught)
    {
    }

    // The ten scores for the inputs.
    void read(const TInputs& inputs, std::span<float> outputs) const;

private:
    const TZyxFann& FLoaded;
    const TZyxFann& FAdapted;
    std::span<const TDrawing> FTaught;
};
