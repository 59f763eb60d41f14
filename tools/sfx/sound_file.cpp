/*
 * Reads a JSON parameter file into a SoundFile and refuses anything the renderer could not use.
 * Each JSON object is wrapped in a Fields, which checks types and ranges, remembers which keys
 * were asked for and prefixes faults with the object's place. The Read functions follow the
 * nesting of the file, from music to tracks to voices, and call Finish once all keys of an object
 * have been read. The first fault throws SoundFileError, so a returned SoundFile has passed every
 * check here.
 */
#include "sound_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace sfx {
namespace {

using nlohmann::json;

// A stream prints 0.25 where std::to_string would give 0.250000, which keeps the messages short.
std::string Show(double x) {
    std::ostringstream s;
    s << x;
    return s.str();
}

// The keys of one JSON object, read with bounds; any key left unread is a typo and a fault.
class Fields {
public:
    // Only a reference to the JSON is kept, so the value must outlive this object.
    Fields(const json& value, std::string where) : value_(value), where_(std::move(where)) {
        if (!value.is_object()) Fail("must be an object");
    }

    // Gives messages like "layer 2 envelope: attack must be from 0 to 5 (is 7)". The root object
    // has an empty place and gets no prefix. Being noreturn, it lets callers use a value straight
    // after the check.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SoundFileError(where_.empty() ? what : where_ + ": " + what);
    }

    const std::string& where() const { return where_; }

    // Marks the key as known even when it is absent, so every optional key has to be asked for
    // before Finish. A key set to null is still found, and then fails the caller's type check.
    const json* Find(const char* key) {
        used_.insert(key);
        auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }

    // The fallback is returned without a range check. Callers use this to let 0 mean "not given"
    // where a given value must be at least 20, as with the filters.
    double Number(const char* key, double fallback, double lo, double hi) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) Fail(std::string(key) + " must be a number");
        double x = v->get<double>();
        // Written as a negated "in range" so that a NaN would fail as well.
        if (!(x >= lo && x <= hi))
            Fail(std::string(key) + " must be from " + Show(lo) + " to " + Show(hi) + " (is " +
                 Show(x) + ")");
        return x;
    }

    // A length or a rate: must be more than zero.
    double Positive(const char* key, double fallback, double hi) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) Fail(std::string(key) + " must be a number");
        double x = v->get<double>();
        if (!(x > 0.0)) Fail(std::string(key) + " must be more than 0 (is " + Show(x) + ")");
        if (x > hi)
            Fail(std::string(key) + " must be at most " + Show(hi) + " (is " + Show(x) + ")");
        return x;
    }

    int Integer(const char* key, int fallback, int lo, int hi) {
        const json* v = Find(key);
        if (!v) return fallback;
        // A number written as 2.0 is refused too, as JSON reads it as a float.
        if (!v->is_number_integer()) Fail(std::string(key) + " must be a whole number");
        // Read wide and narrowed only after the range check, so a number too big for int is
        // reported and not cut short.
        long long x = v->get<long long>();
        if (x < lo || x > hi)
            Fail(std::string(key) + " must be from " + std::to_string(lo) + " to " +
                 std::to_string(hi) + " (is " + std::to_string(x) + ")");
        return static_cast<int>(x);
    }

    std::optional<std::string> Text(const char* key) {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        if (!v->is_string()) Fail(std::string(key) + " must be a string");
        return v->get<std::string>();
    }

    // Call this last: a key that is read only afterwards would be reported as unknown.
    void Finish() const {
        for (const auto& item : value_.items())
            if (!used_.count(item.key())) Fail("unknown key '" + item.key() + "'");
    }

private:
    const json& value_;
    std::string where_;
    std::set<std::string, std::less<>> used_;
};

Wave ReadWave(Fields& f) {
    auto name = f.Text("wave").value_or("sine");
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    f.Fail("unknown wave '" + name + "' (sine, square, triangle, saw or noise)");
}

// A pitch given either in Hz ("freq") or as a note name ("note").
double ReadPitch(Fields& f, const char* hzKey, const char* noteKey) {
    // Zero stands for "no pitch given", so an explicit 0 counts the same as leaving the key out.
    double hz = f.Number(hzKey, 0.0, 0.0, 20000.0);
    if (auto note = f.Text(noteKey)) {
        if (hz > 0.0) f.Fail(std::string("give ") + hzKey + " or " + noteKey + ", not both");
        auto midi = ParseNoteName(*note);
        if (!midi) f.Fail(std::string(noteKey) + " '" + *note + "' is no note name (like C5)");
        hz = MidiToHz(*midi);
    }
    // This holds for notes as well: C0 is about 16.35 Hz and is refused, while E0 at about 20.6 Hz
    // passes.
    if (hz > 0.0 && hz < 20.0) f.Fail(std::string(hzKey) + " must be at least 20 Hz");
    return hz;
}

Envelope ReadEnvelope(const json& value, const std::string& where) {
    Fields f(value, where);
    Envelope e;
    e.attack = f.Number("attack", e.attack, 0.0, 5.0);
    e.decay = f.Number("decay", e.decay, 0.0, 5.0);
    e.sustain = f.Number("sustain", e.sustain, 0.0, 1.0);
    e.release = f.Number("release", e.release, 0.0, 5.0);
    f.Finish();
    return e;
}

// The fallbacks for delay and feedback differ from the zeros in Echo: a voice without the object
// has no echo, while an empty object gives an audible one.
Echo ReadEcho(const json& value, const std::string& where) {
    Fields f(value, where);
    Echo e;
    e.delay = f.Number("delay", 0.25, 0.01, 2.0);
    e.feedback = f.Number("feedback", 0.3, 0.0, 0.9);
    e.taps = f.Integer("taps", e.taps, 1, 8);
    f.Finish();
    return e;
}

// Reads the keys that layers and tracks have in common. It does not call Finish on f, because the
// caller still has its own keys to read from the same object; the nested objects are finished
// here.
Voice ReadVoice(Fields& f) {
    Voice v;
    v.wave = ReadWave(f);
    v.duty = f.Number("duty", v.duty, 0.05, 0.95);
    v.freq = ReadPitch(f, "freq", "note");
    v.freqEnd = ReadPitch(f, "freq_end", "note_end");
    // RenderMusic also depends on this, as it divides by freq to move the slide to each note.
    if (v.freqEnd > 0.0 && v.freq == 0.0) f.Fail("a slide (freq_end) needs a freq to start from");
    v.slideTime = f.Number("slide_time", 0.0, 0.0, 10.0);
    if (const json* vib = f.Find("vibrato")) {
        Fields g(*vib, f.where() + " vibrato");
        v.vibratoRate = g.Positive("rate", 5.0, 40.0);
        v.vibratoDepth = g.Number("depth", 0.2, 0.0, 12.0);
        v.vibratoDelay = g.Number("delay", 0.0, 0.0, 10.0);
        g.Finish();
    }
    if (const json* arp = f.Find("arpeggio")) {
        Fields g(*arp, f.where() + " arpeggio");
        const json* steps = g.Find("steps");
        // The type is tested before the length, so a string or a number ends in the same message
        // as an empty list.
        if (!steps || !steps->is_array() || steps->empty())
            g.Fail("steps must be a list of semitone offsets");
        for (const auto& s : *steps) {
            if (!s.is_number()) g.Fail("steps must be numbers");
            v.arpeggio.push_back(s.get<double>());
        }
        v.arpeggioTime = g.Positive("time", 0.06, 2.0);
        g.Finish();
    }
    if (const json* fm = f.Find("fm")) {
        Fields g(*fm, f.where() + " fm");
        v.fmRatio = g.Positive("ratio", 2.0, 16.0);
        v.fmDepth = g.Number("depth", 1.0, 0.0, 20.0);
        v.fmDecay = g.Number("decay", 0.0, 0.0, 10.0);
        g.Finish();
    }
    v.detune = f.Number("detune", 0.0, 0.0, 100.0);
    if (const json* env = f.Find("envelope"))
        v.envelope = ReadEnvelope(*env, f.where() + " envelope");
    v.lowpass = f.Number("lowpass", 0.0, 20.0, 20000.0);
    v.lowpassEnd = f.Number("lowpass_end", 0.0, 20.0, 20000.0);
    v.highpass = f.Number("highpass", 0.0, 20.0, 20000.0);
    v.highpassEnd = f.Number("highpass_end", 0.0, 20.0, 20000.0);
    // The 0 fallback marks a filter as absent, and a sweep needs a cutoff to start from.
    if (v.lowpassEnd > 0.0 && v.lowpass == 0.0) f.Fail("lowpass_end needs a lowpass");
    if (v.highpassEnd > 0.0 && v.highpass == 0.0) f.Fail("highpass_end needs a highpass");
    v.resonance = f.Number("resonance", 0.0, 0.0, 0.9);
    v.volume = f.Number("volume", 1.0, 0.0, 1.0);
    if (const json* echo = f.Find("echo")) v.echo = ReadEcho(*echo, f.where() + " echo");
    return v;
}

Layer ReadLayer(const json& value, const std::string& where) {
    Fields f(value, where);
    Layer layer;
    layer.voice = ReadVoice(f);
    // Noise can do without a pitch; the other waves cannot.
    if (layer.voice.freq == 0.0 && layer.voice.wave != Wave::Noise)
        f.Fail("needs a freq or a note");
    layer.start = f.Number("start", 0.0, 0.0, 10.0);
    // Positive would quietly return its fallback of 0 for a missing key, so presence is tested
    // first.
    if (!f.Find("duration")) f.Fail("needs a duration");
    layer.duration = f.Positive("duration", 0.0, 10.0);
    if (const json* rep = f.Find("repeat")) {
        Fields g(*rep, where + " repeat");
        Repeat& r = layer.repeat;
        r.count = g.Integer("count", 2, 1, 64);
        r.every = g.Number("every", 0.0, 0.0, 5.0);
        r.pitchStep = g.Number("pitch_step", 0.0, -24.0, 24.0);
        r.volumeStep = g.Number("volume_step", 1.0, 0.0, 2.0);
        r.jitter = g.Number("jitter", 0.0, 0.0, 2.0);
        r.pitchJitter = g.Number("pitch_jitter", 0.0, 0.0, 12.0);
        g.Finish();
    }
    const Repeat& r = layer.repeat;
    const Echo& e = layer.voice.echo;
    // The latest the layer can end, with the full jitter counted. Three copies 0.5 s apart with
    // 0.1 s jitter, lasting 1 s, with three echoes 0.25 s apart, end at 1.0 + 0.1 + 1 + 0.75 =
    // 2.85 s.
    double end = layer.start + (r.count - 1) * r.every + r.jitter + layer.duration +
                 (e.feedback > 0.0 ? e.taps * e.delay : 0.0);
    if (end > kMaxEffectSeconds)
        f.Fail("ends at " + Show(end) + " s, past the " + Show(kMaxEffectSeconds) +
               " s an effect may last");
    f.Finish();
    return layer;
}

// Splits the pattern into steps at white space. A list of strings reads as one long pattern, so
// line breaks are only for layout. The voice is needed just to check that an 'x' step has
// something to play.
std::vector<Step> ReadPattern(Fields& f, const Voice& voice) {
    const json* p = f.Find("pattern");
    if (!p) f.Fail("needs a pattern");
    std::vector<std::string> lines;
    if (p->is_string()) {
        lines.push_back(p->get<std::string>());
    } else if (p->is_array()) {
        for (const auto& line : *p) {
            if (!line.is_string()) f.Fail("pattern must be strings");
            lines.push_back(line.get<std::string>());
        }
    } else {
        f.Fail("pattern must be a string or a list of strings");
    }
    std::vector<Step> steps;
    for (const auto& line : lines) {
        std::istringstream words(line);
        std::string token;
        while (words >> token) {
            Step step{Step::Kind::Rest};
            std::string body = token;
            if (auto at = token.find('@'); at != std::string::npos) {
                body = token.substr(0, at);
                char* end = nullptr;
                std::string v = token.substr(at + 1);
                step.velocity = std::strtod(v.c_str(), &end);
                // The empty test catches "c0@": strtod reads nothing there and stops at the
                // terminator, which looks like success.
                if (v.empty() || *end != '\0' || step.velocity < 0.0 || step.velocity > 1.0)
                    f.Fail("step '" + token + "': velocity after @ must be from 0 to 1");
            }
            // Reads the number after a step's letter. A bare "c" or "s" is refused by the size
            // test, and trailing characters by the terminator test.
            auto number = [&](std::size_t from, int lo, int hi) {
                char* end = nullptr;
                long n = std::strtol(body.c_str() + from, &end, 10);
                if (body.size() == from || *end != '\0' || n < lo || n > hi)
                    f.Fail("step '" + token + "' is not understood");
                return static_cast<int>(n);
            };
            // With nothing before the @, body is empty and body[0] is the terminator, so the step
            // falls through to the last Fail.
            if (body == ".") {
                step.kind = Step::Kind::Rest;
            } else if (body == "-") {
                step.kind = Step::Kind::Hold;
            } else if (body == "*") {
                step.kind = Step::Kind::WholeChord;
            } else if (body == "x") {
                step.kind = Step::Kind::Hit;
                if (voice.freq == 0.0 && voice.wave != Wave::Noise)
                    f.Fail("step 'x' needs the instrument's freq (or a noise wave)");
            } else if (body[0] == 'c') {
                // Case tells chord tones from notes: "c5" is tone 5 of the current chord, "C5" is
                // MIDI note 72.
                step.kind = Step::Kind::ChordTone;
                step.value = number(1, 0, 15);
            } else if (body[0] == 's') {
                step.kind = Step::Kind::ScaleDegree;
                // Degrees count from 0 at the key note and may be negative; s7 is an octave up in
                // a seven-note scale, but s5 is in a five-note one.
                step.value = number(1, -21, 28);
            } else if (auto midi = ParseNoteName(body)) {
                step.kind = Step::Kind::Note;
                step.value = *midi;
            } else {
                f.Fail("step '" + token + "' is not understood (. - * x cN sN or a note like E5)");
            }
            // TrackNotes would have no note to lengthen at the very start of the loop.
            if (step.kind == Step::Kind::Hold && steps.empty())
                f.Fail("pattern starts with a hold");
            steps.push_back(step);
        }
    }
    if (steps.empty()) f.Fail("pattern is empty");
    return steps;
}

Track ReadTrack(const json& value, int index, const Music& music) {
    std::string where = "track " + std::to_string(index);
    // The name is looked up before Fields exists so that faults can quote it. The contains test
    // must come first, since [] on a const object requires the key to be there.
    if (value.is_object() && value.contains("name") && value["name"].is_string())
        where = "track '" + value["name"].get<std::string>() + "'";
    Fields f(value, where);
    Track t;
    // Read again through Fields, which marks the key as known and refuses a name that is no
    // string.
    t.name = f.Text("name").value_or(where);
    t.voice = ReadVoice(f);
    t.step = f.Positive("step", 1.0, 64.0);
    t.gate = f.Positive("gate", 1.0, 1.0);
    t.octave = f.Integer("octave", 4, 0, 8);
    t.pattern = ReadPattern(f, t.voice);
    double patternBeats = t.step * static_cast<double>(t.pattern.size());
    double loopBeats = music.bars * music.beatsPerBar;
    // Sixteen steps of 0.5 beats make 8 beats and fit a 32-beat loop 4 times; a 5-beat pattern
    // would need 6.4 and is refused. The tolerance allows for steps like 0.1 that are not exact in
    // binary, and the lower limit stops a huge pattern from rounding to zero repeats.
    double times = loopBeats / patternBeats;
    if (std::abs(times - std::round(times)) > 1e-6 || times < 0.999)
        f.Fail("a pattern of " + Show(patternBeats) + " beats does not fit the " + Show(loopBeats) +
               "-beat loop a whole number of times");
    f.Finish();
    return t;
}

// The order matters: tempo, beats and bars come first because the loop length needs them, and
// tracks come last because ReadTrack fits each pattern to that length.
Music ReadMusic(const json& value) {
    Fields f(value, "music");
    Music m;
    m.tempo = f.Number("tempo", m.tempo, 40.0, 240.0);
    m.beatsPerBar = f.Integer("beats_per_bar", m.beatsPerBar, 2, 8);
    if (!f.Find("bars")) f.Fail("needs bars (the loop length)");
    m.bars = f.Integer("bars", 0, 1, 128);
    // At tempo 100 with 4 beats a bar, 8 bars last 19.2 s and are too short, while 9 bars last
    // 21.6 s.
    if (m.LoopSeconds() < kMinLoopSeconds)
        f.Fail("the loop lasts " + Show(std::round(m.LoopSeconds() * 100) / 100) +
               " s, shorter than " + Show(kMinLoopSeconds) + " s");
    if (m.LoopSeconds() > 120.0) f.Fail("the loop lasts more than 120 s");
    auto key = f.Text("key").value_or("C");
    // Only a letter and an accidental are taken, so "Am" fails here; minor is chosen through the
    // scale.
    auto pc = ParsePitchClass(key);
    if (!pc) f.Fail("key '" + key + "' is no note letter (like C or F#)");
    m.key = *pc;
    auto scale = f.Text("scale").value_or("major");
    // Semitones above the key, rising within one octave; ScaleMidi adds the octaves, so 12 itself
    // is not listed.
    if (scale == "major")
        m.scale = {0, 2, 4, 5, 7, 9, 11};
    else if (scale == "minor")
        m.scale = {0, 2, 3, 5, 7, 8, 10};
    else if (scale == "pentatonic")
        m.scale = {0, 2, 4, 7, 9};
    else if (scale == "minor_pentatonic")
        m.scale = {0, 3, 5, 7, 10};
    else
        f.Fail("unknown scale '" + scale + "' (major, minor, pentatonic or minor_pentatonic)");
    const json* chords = f.Find("chords");
    if (!chords || !chords->is_array() || chords->empty()) f.Fail("needs a list of chords");
    for (const auto& c : *chords) {
        if (!c.is_string()) f.Fail("chords must be names like \"Am\"");
        auto chord = ParseChord(c.get<std::string>());
        if (!chord) f.Fail("unknown chord '" + c.get<std::string>() + "'");
        m.chords.push_back(*chord);
    }
    // Four chords play twice over 8 bars; three would be cut off partway and are refused.
    if (m.bars % static_cast<int>(m.chords.size()) != 0)
        f.Fail(std::to_string(m.chords.size()) + " chords (one a bar) do not fit " +
               std::to_string(m.bars) + " bars a whole number of times");
    const json* tracks = f.Find("tracks");
    if (!tracks || !tracks->is_array() || tracks->empty()) f.Fail("needs a list of tracks");
    // Tracks are numbered from 1 in messages.
    for (std::size_t i = 0; i < tracks->size(); ++i)
        m.tracks.push_back(ReadTrack((*tracks)[i], static_cast<int>(i) + 1, m));
    f.Finish();
    return m;
}

}  // namespace

SoundFile ParseSoundFile(const std::string& text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // also a number too large for a double
        std::string what = e.what();
        // Drops the library's bracketed exception tag from the front and keeps the readable part.
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        throw SoundFileError("not JSON (" + what + ")");
    }
    Fields f(root, "");
    SoundFile file;
    file.seed = static_cast<std::uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    const json* layers = f.Find("layers");
    const json* music = f.Find("music");
    // True when both are present or both are missing; exactly one is wanted.
    if ((layers != nullptr) == (music != nullptr)) f.Fail("needs either layers or music");
    // Music defaults to a lower peak than an effect, which is why this is read after the choice is
    // known.
    file.peakDb = f.Number("peak_db", music ? -6.0 : -3.0, -30.0, -1.0);
    if (music) {
        file.music = ReadMusic(*music);
    } else {
        if (!layers->is_array() || layers->empty()) f.Fail("layers must be a non-empty list");
        for (std::size_t i = 0; i < layers->size(); ++i)
            file.layers.push_back(ReadLayer((*layers)[i], "layer " + std::to_string(i + 1)));
    }
    f.Finish();
    return file;
}

// The messages leave out the path; the command-line tool prints it in front of them.
SoundFile ReadSoundFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SoundFileError("cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which then fails as "not JSON".
    text << in.rdbuf();
    return ParseSoundFile(text.str());
}

}  // namespace sfx
