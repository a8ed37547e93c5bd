// Writes a BIN/CUE audio-CD image of a few tracks of synthesised music, with CD-Text titles.
//   make-demo-disc OUT.cue [SECONDS,SECONDS,...]
// The BIN (beside the CUE, same base name) holds 16-bit little-endian stereo at 44.1 kHz, each
// track padded to whole 1/75 s sectors. The music is the same on every run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Samples per second per channel; renderTrack takes each sample's time as its index divided by
// this, so 44100 samples make one second.
constexpr int Rate = 44100;
// At 44100 Hz, 1/75 s is 44100 / 75 = 588 stereo frames, and at 4 bytes each these fill one
// 2352-byte CD audio sector.
constexpr int SamplesPerSector = 588;
constexpr double Pi = 3.14159265358979323846;

struct Stereo {
    double left = 0, right = 0;
};

// renderTrack reads every field: the tonic sets all pitches, the tempo sets the beat, the
// progression picks each bar's chord, and brightness sets how long the plucks decay.
struct TrackStyle {
    const char* title;
    int keyMidi;       // tonic of the key
    double tempo;      // beats per minute
    // triad reads scale[degree + 4] from a 14-entry table, so each value must be between 0 and 9.
    std::array<int, 4> progression; // scale degrees (0-based) of the chords, one per bar
    double brightness; // 0..1: how much the plucked strings ring
};

// main picks a style by track number modulo 4, so a fifth track reuses the first style but with a
// different seed.
constexpr std::array<TrackStyle, 4> Styles{{
    {"Morning Light", 60, 84, {0, 5, 3, 4}, 0.6},
    {"Paper Boats", 57, 100, {0, 3, 4, 3}, 0.75},
    {"Quiet Harbour", 62, 72, {0, 4, 5, 3}, 0.5},
    {"Lanterns", 55, 92, {5, 3, 0, 4}, 0.7},
}};

// Equal temperament with note 69 at 440 Hz and a factor of 2^(1/12) per semitone; for example,
// note 60 gives about 261.6 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Notes of the major scale degree's triad, counted in semitones from the tonic.
std::array<int, 3> triad(int degree) {
    // Two octaves are listed so that degree + 2 and degree + 4 stay inside the table; for example,
    // degree 5 gives {9, 12, 16}.
    static constexpr std::array<int, 14> scale{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23};
    return {scale[degree], scale[degree + 2], scale[degree + 4]};
}

// A plucked string (Karplus-Strong): a burst of noise through a damped delay line.
class Pluck {
public:
    // The delay line holds about one period, so its length sets the pitch: 441 Hz gives 100
    // samples. The floor of 2 keeps next's neighbour distinct from the current sample. Ring 0
    // gives damping 0.990 and ring 1 gives 0.999, and the nearer 1, the longer the note lasts.
    // Striking again drops whatever was still sounding.
    void strike(double hz, double gain, double ring, std::mt19937& random) {
        const size_t length = std::max<size_t>(2, size_t(Rate / hz));
        m_line.assign(length, 0.0);
        std::uniform_real_distribution<double> noise(-1.0, 1.0);
        double previous = 0;
        for (double& sample : m_line) { // a softened burst sounds warmer
            // A one-pole low-pass: each sample is half the previous one plus half of fresh noise.
            previous = 0.5 * previous + 0.5 * noise(random);
            sample = previous * gain;
        }
        m_pos = 0;
        m_damp = 0.990 + 0.009 * ring;
    }
    // Returns 0 until the first strike. After that it returns the current sample and overwrites it
    // with the damped average of itself and its neighbour, ready for the next pass round the loop.
    double next() {
        if (m_line.empty())
            return 0;
        const size_t nextPos = (m_pos + 1) % m_line.size();
        const double out = m_line[m_pos];
        // Averaging neighbours makes the high partials fade faster than the low ones on every lap,
        // and m_damp below 1 makes the whole note die away.
        m_line[m_pos] = m_damp * 0.5 * (m_line[m_pos] + m_line[nextPos]);
        m_pos = nextPos;
        return out;
    }

private:
    std::vector<double> m_line;
    size_t m_pos = 0;
    double m_damp = 0.995;
};

// The seeded generator makes the result depend only on the style, the length and the seed. Each
// sample is built from pad, bass and plucks. Then the echo and the fades run as two passes over
// the finished buffer.
std::vector<Stereo> renderTrack(const TrackStyle& style, double seconds, unsigned seed) {
    const size_t total = size_t(seconds * Rate);
    std::vector<Stereo> out(total);
    std::mt19937 random(seed);
    const double beat = 60.0 / style.tempo;
    const double bar = 4 * beat;
    const double eighth = beat / 2;

    // Strings are struck in turn, so each note rings for six eighths before its string is struck
    // again.
    std::array<Pluck, 6> strings;
    size_t nextString = 0;
    // Starting at -1 makes the very first sample, in eighth 0, strike a note.
    long lastEighth = -1;
    static constexpr std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 2, 1, 2};

    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / Rate;
        // For example, at tempo 84 a beat is about 0.714 s and a bar about 2.857 s. At t = 6 s
        // this gives bar 2, so progression[2] is used.
        const long barIndex = long(t / bar);
        const std::array<int, 3> chord = triad(style.progression[barIndex % 4]);
        const double inBar = t - barIndex * bar;

        // Pad: the chord on soft detuned sines, swelling in at each bar.
        double pad = 0;
        // The first factor rises linearly to 1 over the first 60% of the bar. The second varies
        // between 1.0 and 0.4 over the bar. For example, at mid-bar this gives 0.833 × 0.4 ≈ 0.33.
        const double swell = std::min(1.0, inBar / (0.6 * bar)) * (0.7 + 0.3 * std::cos(2 * Pi * inBar / bar));
        for (int n : chord) {
            // The pad sits one octave below the tonic. The second sine is 0.3% sharp, so the two
            // beat slowly against each other.
            const double hz = midiToHz(style.keyMidi - 12 + n);
            pad += std::sin(2 * Pi * hz * t) + 0.5 * std::sin(2 * Pi * hz * 1.003 * t);
        }
        pad *= 0.045 * swell;

        // Bass: the chord's root on each beat, with a gentle decay.
        const double inBeat = std::fmod(t, beat);
        const double bassHz = midiToHz(style.keyMidi - 24 + chord[0]);
        // The decay restarts at each beat because inBeat wraps to 0. Half a second into a beat the
        // gain is 0.22 × e^-1.5 ≈ 0.049.
        const double bass = 0.22 * std::exp(-3.0 * inBeat) * std::sin(2 * Pi * bassHz * t);

        // Arpeggio: one plucked note an eighth, walking the chord an octave up.
        const long eighthIndex = long(t / eighth);
        // A string is struck only at the first sample of each new eighth.
        if (eighthIndex != lastEighth) {
            lastEighth = eighthIndex;
            const int step = arpeggio[eighthIndex % 8];
            // Eight eighths make one 4/4 bar, so the arpeggio moves up an octave on every other
            // bar.
            const int octave = (eighthIndex / 8) % 2 ? 12 : 0;
            strings[nextString].strike(midiToHz(style.keyMidi + chord[step] + octave), 0.5,
                                       style.brightness, random);
            nextString = (nextString + 1) % strings.size();
        }
        double left = 0, right = 0;
        for (size_t s = 0; s < strings.size(); ++s) {
            const double v = strings[s].next();
            // The six strings are spread from pan 0.25 (string 0, mostly left) to 0.75 (string 5,
            // mostly right).
            const double pan = 0.25 + 0.5 * double(s) / (strings.size() - 1);
            left += v * (1 - pan);
            right += v * pan;
        }

        out[i].left = pad + bass + left;
        out[i].right = pad + bass + right;
    }

    // A ping-pong echo gives the room some air.
    const size_t delay = size_t(0.75 * beat * Rate);
    // The loop runs forward in place, so out[i - delay] already holds its own echo. Each repeat is
    // therefore 0.28 of the one before, and it swaps sides each time.
    for (size_t i = delay; i < total; ++i) {
        out[i].left += 0.28 * out[i - delay].right;
        out[i].right += 0.28 * out[i - delay].left;
    }

    // Fade in and out so that the tracks join without clicks.
    const size_t fade = std::min(total / 4, size_t(1.5 * Rate));
    for (size_t i = 0; i < fade; ++i) {
        const double g = double(i) / fade;
        out[i].left *= g, out[i].right *= g;
        // The fade-out mirrors the fade-in, so the last sample gets gain 0.
        out[total - 1 - i].left *= g, out[total - 1 - i].right *= g;
    }
    return out;
}

int16_t toSample(double v) {
    // tanh soft-limits the signal to ±1 before scaling, so the clamp rarely acts. For example, 0.5
    // becomes tanh 0.462 × 30000 ≈ 13862.
    return int16_t(std::lround(std::clamp(std::tanh(v) * 30000.0, -32768.0, 32767.0)));
}

// Minutes, seconds and frames at 75 frames per second; for example, 4650 sectors is 62 s and gives
// "01:02:00".
std::string msf(size_t sectors) {
    char text[64];
    std::snprintf(text, sizeof text, "%02zu:%02zu:%02zu", sectors / 75 / 60, sectors / 75 % 60,
                  sectors % 75);
    return text;
}

// Appends one length per comma-separated item. An empty item such as the middle of "30,,40" makes
// stod throw, and this returns false. Trailing text after the number, NaN, zero, negatives and
// values above 600 are also refused.
bool parseLengths(const std::string& text, std::vector<double>& lengths) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            size_t used = 0;
            const double value = std::stod(item, &used);
            if (used != item.size() || !(value > 0) || value > 600)
                return false;
            lengths.push_back(value);
        } catch (...) {
            return false;
        }
    }
    // The two-digit track numbers that main writes allow at most 99 tracks.
    return !lengths.empty() && lengths.size() <= 99;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make-demo-disc OUT.cue [SECONDS,SECONDS,...]\n";
        return 2;
    }
    const std::filesystem::path cuePath = argv[1];
    // By default there are four tracks, one in each style.
    std::vector<double> lengths{34, 52, 23, 41};
    if (argc == 3) {
        lengths.clear();
        if (!parseLengths(argv[2], lengths)) {
            std::cerr << "make-demo-disc: track lengths are seconds (at most 600) separated by commas\n";
            return 2;
        }
    }
    std::filesystem::path binPath = cuePath;
    // The BIN shares the CUE's base name and folder.
    binPath.replace_extension(".bin");
    if (cuePath.has_parent_path())
        std::filesystem::create_directories(cuePath.parent_path());

    std::ofstream bin(binPath, std::ios::binary | std::ios::trunc);
    std::ofstream cue(cuePath, std::ios::trunc);
    if (!bin || !cue) {
        std::cerr << "make-demo-disc: cannot write " << cuePath << "\n";
        return 1;
    }
    // The FILE line names the BIN by file name only, so it is found relative to the CUE.
    cue << "REM Quillon demo disc\n"
        << "TITLE \"Quillon Demo Disc\"\nPERFORMER \"Veskor\"\n"
        << "FILE \"" << binPath.filename().string() << "\" BINARY\n";

    size_t sector = 0;
    for (size_t t = 0; t < lengths.size(); ++t) {
        const TrackStyle& style = Styles[t % Styles.size()];
        // The seed 1000 + t makes each track number render the same music on every run.
        std::vector<Stereo> music = renderTrack(style, lengths[t], unsigned(1000 + t));
        // The track is rounded up to whole sectors with silent frames. For example, 1.01 s is
        // 44541 samples, or 75.74 sectors, which becomes 76 sectors or 44688 frames.
        music.resize((music.size() + SamplesPerSector - 1) / SamplesPerSector * SamplesPerSector);
        std::vector<char> bytes(music.size() * 4);
        for (size_t i = 0; i < music.size(); ++i) {
            const int16_t l = toSample(music[i].left), r = toSample(music[i].right);
            // The bytes are written low byte first, so the BIN is little-endian whatever the
            // host's byte order.
            bytes[4 * i] = char(l & 0xff), bytes[4 * i + 1] = char((l >> 8) & 0xff);
            bytes[4 * i + 2] = char(r & 0xff), bytes[4 * i + 3] = char((r >> 8) & 0xff);
        }
        bin.write(bytes.data(), std::streamsize(bytes.size()));

        char number[24];
        std::snprintf(number, sizeof number, "%02zu", t + 1);
        cue << "  TRACK " << number << " AUDIO\n"
            << "    TITLE \"" << style.title << "\"\n    PERFORMER \"Veskor\"\n"
            << "    INDEX 01 " << msf(sector) << "\n";
        sector += music.size() / SamplesPerSector;
    }
    bin.close();
    cue.close();
    // Checking again after close catches errors that only appear when the buffered output is
    // flushed.
    if (!bin || !cue) {
        std::cerr << "make-demo-disc: writing " << cuePath << " failed\n";
        return 1;
    }
    return 0;
}
