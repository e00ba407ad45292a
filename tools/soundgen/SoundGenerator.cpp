/*
 * Reads three recipe files, turns them into a list of independent jobs and runs those on a small
 * pool of threads. Each job renders its samples from its own copy of the directives, checks that
 * all settings were used, and only then writes its file. The threads share just an atomic index
 * into the job list and a mutex-guarded slot for the first exception. Run joins them all before it
 * rethrows that exception or adds up the files on disk.
 */
#include "SoundGenerator.h"

#include "EffectSynth.h"
#include "MusicComposer.h"
#include "OggEncoder.h"
#include "Random.h"
#include "RecipeReader.h"
#include "VoiceSynth.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace soundgen {

namespace fs = std::filesystem;

namespace {

// The path serves both the filter and the output name. make receives it with the data folder in
// front and adds the extension itself.
struct Job {
    std::string path;  // relative to the data folder, without extension
    std::function<void(const std::string& full)> make;
};

// Writes mono effect samples in the format the recipe asks for, and removes
// the other form, which the game would otherwise find first.
void WriteEffect(const std::string& full, const std::vector<float>& samples, const std::string& format,
                 const std::string& where) {
    if (format == "wav") {
        WavWriter::Write(full + ".wav", samples, 1, SoundGenerator::kEffectRate);
        // The other form goes only after the write has returned, so an exception from the write
        // leaves it in place. A file that is not there is no error for remove.
        fs::remove(full + ".ogg");
    } else if (format == "ogg") {
        OggEncoder::Write(full + ".ogg", samples, 1, SoundGenerator::kEffectRate, 0.4f);
        fs::remove(full + ".wav");
    } else {
        throw std::runtime_error(where + ": unknown format " + format);
    }
}

// One line of one voice, finished like an effect. Checks the settings of
// both, so that nothing is written for a misspelt one.
std::vector<float> SpeakLine(const Directive& v, const Directive& l, unsigned long long seed) {
    VoiceParams p;
    p.pitch = v.Number("pitch", 120.0);
    p.formant = v.Number("formant", 1.0);
    p.speed = v.Number("speed", 1.0);
    p.breath = v.Number("breath", 0.08);
    p.vibrato = v.Number("vibrato", 0.15);
    p.roughness = v.Number("rough", 0.0);
    const std::vector<std::string> texts = l.Texts("texts", "a");
    const int pick = static_cast<int>(v.Number("pick", 0));
    // The voice's pick chooses among the line's variants and wraps round: with 3 texts, pick 4
    // takes index 1. A negative pick takes the first.
    const std::string& text = texts[static_cast<size_t>(std::max(0, pick)) % texts.size()];
    std::vector<double> contour = l.Numbers("contour");
    const double inflect = v.Number("inflect", 1.0);
    // The voice scales the line's contour, so one line can be spoken more or less lively;
    // inflect=0 flattens it to zeros.
    for (double& c : contour) c *= inflect;
    const std::vector<float> voice =
        VoiceSynth(SoundGenerator::kEffectRate).Render(text, contour, p, seed);
    std::vector<double> mix(voice.begin(), voice.end());
    if (!EffectSynth::Finish(mix, l.Number("level", 0.75), false, SoundGenerator::kEffectRate))
        throw std::runtime_error(l.where + ": silent line");
    // The checks must follow every read above, because a setting counts as used only once it has
    // been read.
    v.CheckAllUsed();
    l.CheckAllUsed();
    return std::vector<float>(mix.begin(), mix.end());
}

}  // namespace

SoundGenerator::SoundGenerator(std::string recipeDir, std::string dataDir)
    : m_recipeDir(std::move(recipeDir)), m_dataDir(std::move(dataDir)) {}

SoundGenerator::Summary SoundGenerator::Run(const std::string& filter) const {
    // All recipes are read first: a file that does not parse stops the run
    // before anything is written.
    const auto effects = RecipeReader::ReadFile(m_recipeDir + "/effects.txt");
    const auto voices = RecipeReader::ReadFile(m_recipeDir + "/voices.txt");
    const auto music = RecipeReader::ReadFile(m_recipeDir + "/music.txt");

    // Kinds are checked while the list is built, so a wrong one also stops the run before any
    // thread starts. Settings inside a directive are checked later, by its own job.
    std::vector<Job> jobs;
    for (const Directive& d : effects) {
        if (d.kind != "sound" || d.name.empty())
            throw std::runtime_error(d.where + ": expected 'sound <stem>'");
        jobs.push_back({"Music/Sound/" + d.name, [d](const std::string& full) {
                            const std::vector<float> s = EffectSynth(kEffectRate).Render(d);
                            // Short ones stay plain PCM: a Vorbis header alone outweighs them.
                            const std::string fmt = d.Text("fmt", s.size() < 0.5 * kEffectRate ? "wav" : "ogg");
                            d.CheckAllUsed();
                            WriteEffect(full, s, fmt, d.where);
                        }});
    }

    std::vector<const Directive*> speakers, lines;
    for (const Directive& d : voices) {
        if (d.kind == "voice") speakers.push_back(&d);
        else if (d.kind == "line") lines.push_back(&d);
        else throw std::runtime_error(d.where + ": expected 'voice' or 'line'");
    }
    // Every voice speaks every line: 3 voices and 4 lines give 12 jobs.
    for (const Directive* v : speakers)
        for (const Directive* l : lines) {
            // human/man_1/m_1_dialog_1: the folder is the voice, the file
            // its prefix and the line.
            const std::string rel = "Music/Sound/human/" + v->name + "/" + v->Text("prefix", v->name) + "_" + l->name;
            // Each job works on its own copies: reading a setting marks it used.
            jobs.push_back({rel, [v = *v, l = *l, rel](const std::string& full) {
                                // Seeding from the path gives each pairing its own random
                                // sequence, whatever thread runs it and wherever it stands in the
                                // recipe.
                                const std::vector<float> s = SpeakLine(v, l, SeedFromName(rel.c_str()));
                                WriteEffect(full, s, "ogg", l.where);
                            }});
        }

    for (const Directive& d : music) {
        if (d.kind != "music" || d.name.empty())
            throw std::runtime_error(d.where + ": expected 'music <name>'");
        jobs.push_back({"Music/" + d.name, [d](const std::string& full) {
                            const std::vector<float> s = MusicComposer(kMusicRate).Render(d);
                            const float quality = static_cast<float>(d.Number("quality", 0.3));
                            // Quality is read before this check on purpose; read after it, the
                            // setting would count as unused.
                            d.CheckAllUsed();
                            OggEncoder::Write(full + ".ogg", s, 2, kMusicRate, quality);
                        }});
    }

    // These pointers lead into jobs, which must not grow from here on, or they would dangle.
    std::vector<const Job*> todo;
    for (const Job& j : jobs)
        if (filter.empty() || j.path.find(filter) != std::string::npos)
            todo.push_back(&j);
    // The long ones first, so that the threads finish together.
    std::stable_partition(todo.begin(), todo.end(),
                          [](const Job* j) { return j->path.rfind("Music/Sound/", 0) != 0; });

    std::atomic<size_t> next{0};
    std::mutex lock;
    std::exception_ptr failure;
    // Each fetch of next hands out an index once, so no two threads take the same job. An
    // exception must not leave the thread function, as that would end the program; it is caught
    // per job, and the worker goes on with the next one. Only the first is kept.
    auto worker = [&]() {
        for (size_t i; (i = next++) < todo.size();) {
            try {
                const std::string full = m_dataDir + "/" + todo[i]->path;
                fs::create_directories(fs::path(full).parent_path());
                todo[i]->make(full);
            } catch (...) {
                std::lock_guard<std::mutex> g(lock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, which still gives one thread;
    // 16 cores give 8.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    // By now the other jobs have run to their end, so a failure does not undo or prevent their
    // files. No summary is returned in that case.
    if (failure)
        std::rethrow_exception(failure);

    Summary sum;
    // Jobs do not report which format they wrote, so both extensions are looked up on disk.
    for (const Job* j : todo)
        for (const char* ext : {".wav", ".ogg"}) {
            const fs::path p = m_dataDir + "/" + j->path + ext;
            if (fs::exists(p)) {
                ++sum.files;
                sum.bytes += fs::file_size(p);
            }
        }
    return sum;
}

}  // namespace soundgen
