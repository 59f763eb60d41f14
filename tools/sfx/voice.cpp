/*
 * Renders one synthesised voice and mixes it, with its echoes, into a shared sample buffer.
 * AddVoice turns pitch into a phase step for each sample, reads an oscillator, then filters and
 * shapes the result. Phases, filter memory and the random generator carry over between samples, so
 * samples must be computed in order.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Just under half the sample rate: it keeps the filter's tan() finite and the main phase step
// small enough that PolyBlep's two windows stay apart.
constexpr double kNyquistGuard = 0.45 * kSampleRate;

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Smooths the jump of a square or saw edge so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // The correction runs from 0 to 1 just before the wrap and from -1 to 0 just after it, so
    // subtracting it from a saw makes both sides of the jump meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double p, double dt, double duty, Random& rng) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * p);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(p - 0.5);
        case Wave::Saw:
            return 2.0 * p - 1.0 - PolyBlep(p, dt);
        case Wave::Square: {
            double s = p < duty ? 1.0 : -1.0;
            // The rise sits at phase 0 and the fall at `duty`, so the second phase is shifted to
            // put the fall at 0.
            s += PolyBlep(p, dt) - PolyBlep(Wrap(p + 1.0 - duty), dt);
            return s - (2.0 * duty - 1.0);  // a narrow pulse would otherwise carry a DC offset
        }
        case Wave::Noise:
            return rng.Signed();
    }
    return 0.0;
}

// A two-pole state-variable filter (low and high outputs), stable while its cutoff moves.
class Filter {
public:
    // k is the damping: 1.414 at zero resonance, which gives no peak, and smaller as resonance
    // grows.
    void Set(double cutoff, double resonance) {
        double g = std::tan(kPi * std::min(cutoff, kNyquistGuard) / kSampleRate);
        double k = 1.0 / (0.7071 + resonance * 8.0);
        a1_ = 1.0 / (1.0 + g * (g + k));
        a2_ = g * a1_;
        a3_ = g * a2_;
        k_ = k;
    }
    double Low(double x) {
        Run(x);
        return low_;
    }
    double High(double x) {
        Run(x);
        return x - k_ * band_ - low_;
    }

private:
    // Advances the filter's memory, so call Low or High once per sample, not both on one instance.
    void Run(double x) {
        double v3 = x - ic2_;
        band_ = a1_ * ic1_ + a2_ * v3;
        low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * band_ - ic1_;
        ic2_ = 2.0 * low_ - ic2_;
    }
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0, band_ = 0, low_ = 0;
};

// The envelope level at `t`; attack and release are squeezed to fit a short sound.
class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& e, double duration) : e_(e) {
        attack_ = std::max(e.attack, 0.001);  // an instant start clicks
        release_ = std::max(e.release, 0.002);
        if (attack_ + release_ > duration) {
            // Duration 0.1 with attack 0.1 and release 0.3 squeezes by 0.25, to 0.025 and 0.075.
            double squeeze = duration / (attack_ + release_);
            attack_ *= squeeze;
            release_ *= squeeze;
        }
        gateEnd_ = duration - release_;
        // Releasing from the level actually reached avoids a jump when the decay is cut short.
        // Held reads attack_, which must be final by now.
        releaseFrom_ = Held(gateEnd_);
    }
    double At(double t) const {
        if (t < gateEnd_) return Held(t);
        double x = (t - gateEnd_) / release_;
        return x >= 1.0 ? 0.0 : releaseFrom_ * (1.0 - x) * (1.0 - x);
    }

private:
    double Held(double t) const {
        if (t < attack_) return t / attack_;
        double x = t - attack_;
        if (e_.decay > 0.0 && x < e_.decay) {
            double y = 1.0 - x / e_.decay;
            return e_.sustain + (1.0 - e_.sustain) * y * y;
        }
        return e_.sustain;
    }
    Envelope e_;
    double attack_, release_, gateEnd_, releaseFrom_;
};

// A cutoff that glides exponentially from `from` to `to` over the sound.
double Sweep(double from, double to, double x) {
    // Halfway from 400 to 1600 gives 800; a `to` of zero or less holds `from`.
    return to > 0.0 ? from * std::pow(to / from, x) : from;
}

}  // namespace

void AddVoice(const Voice& v, double duration, double pitch, double gain, std::uint32_t seed,
              std::vector<double>& out, std::size_t at) {
    const std::size_t n = static_cast<std::size_t>(std::ceil(duration * kSampleRate));
    const std::size_t echoGap = static_cast<std::size_t>(v.echo.delay * kSampleRate);
    const int taps = v.echo.feedback > 0.0 ? v.echo.taps : 0;
    // Never shrinks `out`, and must come before the mix below takes a pointer into it.
    out.resize(std::max(out.size(), at + n + taps * echoGap), 0.0);

    Random rng(seed);
    EnvelopeShape envelope(v.envelope, duration);
    Filter lowpass, highpass;
    const double detuneRatio = std::pow(2.0, v.detune / 1200.0);
    const double slideTime = v.slideTime > 0.0 ? v.slideTime : duration;
    double phase = 0.0, phase2 = 0.0, modPhase = 0.0;
    std::vector<double> dry(n);

    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double semis = pitch;
        if (v.vibratoDepth > 0.0 && t > v.vibratoDelay) {
            double fadeIn = std::min((t - v.vibratoDelay) / 0.15, 1.0);
            semis += v.vibratoDepth * fadeIn *
                     std::sin(2.0 * kPi * v.vibratoRate * (t - v.vibratoDelay));
        }
        if (!v.arpeggio.empty())
            semis += v.arpeggio[static_cast<std::size_t>(t / v.arpeggioTime) % v.arpeggio.size()];
        double freq = v.freq * std::pow(2.0, semis / 12.0);
        // The ratio uses the unmodulated v.freq, so vibrato and arpeggio ride on top of the slide;
        // after slideTime the full ratio holds.
        if (v.freqEnd > 0.0) freq *= std::pow(v.freqEnd / v.freq, std::min(t / slideTime, 1.0));
        const double dt = std::min(freq, kNyquistGuard) / kSampleRate;

        double mod = 0.0;
        if (v.fmDepth > 0.0) {
            double index = v.fmDepth * (v.fmDecay > 0.0 ? std::exp(-t / v.fmDecay) : 1.0);
            // `index` is in radians; dividing by 2 pi turns it into cycles, the unit of phase.
            mod = index * std::sin(2.0 * kPi * modPhase) / (2.0 * kPi);
            modPhase = Wrap(modPhase + dt * v.fmRatio);
        }
        double s = Oscillator(v.wave, Wrap(phase + mod), dt, v.duty, rng);
        if (v.detune > 0.0 && v.wave != Wave::Noise) {
            s = 0.5 * (s + Oscillator(v.wave, Wrap(phase2 + mod), dt * detuneRatio, v.duty, rng));
            phase2 = Wrap(phase2 + dt * detuneRatio);
        }
        phase = Wrap(phase + dt);

        // Cutoffs move slowly enough that setting them every 16 samples is smooth.
        const double x = t / duration;
        if (v.lowpass > 0.0) {
            // i = 0 passes this test, so the coefficients are set before the first sample is
            // filtered.
            if (i % 16 == 0) lowpass.Set(Sweep(v.lowpass, v.lowpassEnd, x), v.resonance);
            s = lowpass.Low(s);
        }
        if (v.highpass > 0.0) {
            if (i % 16 == 0) highpass.Set(Sweep(v.highpass, v.highpassEnd, x), v.resonance);
            s = highpass.High(s);
        }
        dry[i] = s * envelope.At(t) * v.volume * gain;
    }

    // Tap 0 is the dry sound, so it plays even without echoes. Feedback 0.5 with 2 taps gives
    // gains 1, 0.5 and 0.25. Reading from `dry` keeps sounds already in `out` from being echoed.
    double tapGain = 1.0;
    for (int tap = 0; tap <= taps; ++tap) {
        double* to = out.data() + at + tap * echoGap;
        for (std::size_t i = 0; i < n; ++i) to[i] += tapGain * dry[i];
        tapGain *= v.echo.feedback;
    }
}

}  // namespace sfx
