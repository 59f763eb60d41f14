#pragma once

#include <cstdint>
#include <vector>

#include "sound_file.h"

namespace sfx {

/// One note of a track, in beats from the start of the loop.
struct Note {
    double beat = 0.0;
    double beats = 0.0;  // how long it is held
    int midi = 0;
    bool hit = false;  // plays the instrument at its own pitch
    double velocity = 1.0;
};

/// The notes `track` plays over the whole loop of `music`.
std::vector<Note> TrackNotes(const Music& music, const Track& track);

/// Renders the loop: exactly its length, with the tails that ring past the end wrapped onto the
/// start, so it joins itself without a click.
std::vector<double> RenderMusic(const Music& music, std::uint32_t seed);

}  // namespace sfx
