/*
 * Makes the final samples of a sound file. Music goes to the sequencer; an effect is mixed here
 * from its layers and their repeats, then filtered and faded. Either result is scaled last, so
 * that its loudest sample lands on the file's peak level.
 */
#include "render.h"

#include <algorithm>
#include <cmath>

#include "sequencer.h"
#include "voice.h"

namespace sfx {
namespace {

std::vector<double> RenderEffect(const SoundFile& file) {
    std::vector<double> out;
    Random timing(file.seed ^ 0x5bd1e995u);
    for (std::size_t l = 0; l < file.layers.size(); ++l) {
        const Layer& layer = file.layers[l];
        const Repeat& rep = layer.repeat;
        for (int r = 0; r < rep.count; ++r) {
            // Both random draws are made even when the jitters are 0, so turning one on leaves the
            // timing of the other copies as it was.
            double start = layer.start + r * rep.every + rep.jitter * timing.Uniform();
            double pitch = r * rep.pitchStep + rep.pitchJitter * timing.Signed();
            double gain = std::pow(rep.volumeStep, r);
            auto seed = file.seed * 7919u + static_cast<std::uint32_t>(l * 1009u + r);
            AddVoice(layer.voice, layer.duration, pitch, gain, seed, out,
                     static_cast<std::size_t>(std::lround(start * kSampleRate)));
        }
    }
    // A low thump's first half-wave leaves DC behind; a 20 Hz high-pass takes it out.
    const double keep = 1.0 - 2.0 * 3.14159265358979 * 20.0 / kSampleRate;
    double lastIn = 0.0, lastOut = 0.0;
    for (double& s : out) {
        double y = s - lastIn + keep * lastOut;
        lastIn = s;
        lastOut = y;
        s = y;
    }
    // The high-pass rings a little after the sound stops; end on silence.
    const std::size_t fade = std::min<std::size_t>(out.size(), kSampleRate / 200);
    // The last 220 samples (5 ms) fade; i = 0 is the final sample and becomes exactly 0.
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    return out;
}

}  // namespace

std::vector<double> Render(const SoundFile& file) {
    auto samples = file.music ? RenderMusic(*file.music, file.seed) : RenderEffect(file);
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    // Silence is left alone, as it would divide by zero. A peak of -6 dB scales to about 0.501.
    if (peak > 0.0) {
        const double scale = std::pow(10.0, file.peakDb / 20.0) / peak;
        for (double& s : samples) s *= scale;
    }
    return samples;
}

}  // namespace sfx
