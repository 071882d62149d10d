#pragma once
// The music engine on a FluidSynth synthesizer with a General MIDI soundfont. The synthesizer is
// rendered inside the audio device's mix, which also clocks the MIDI player, so the music never
// drifts from what is heard.
//
// Synthesizing a piece costs one to two per cent of a core for as long as it plays, so each
// piece of the data folder is rendered ahead when the program is built (folder "rendered" beside
// the pieces, made by this class's own synthesis) and played from there. A rendering stands for
// its piece's bytes, this synthesis and the sound font's content; a piece without one is
// synthesized as it plays. Where the font cannot synthesize (it is missing or damaged), a
// rendering of the piece made with another font still plays: better than no music at all.

#include "platform/music/MusicPerformance.h"
#include "platform/sound/AudioEvent.h"
#include "platform/sound/AudioSource.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class MusicRendering;
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

class FluidMusicPerformance : public MusicPerformance, public AudioSource {
public:
    // The synthesizer is made, and the font loaded, when the first piece is synthesized; a font
    // that is missing or cannot be loaded then leaves every piece without a rendering silent.
    static std::unique_ptr<FluidMusicPerformance> Create(const std::string& soundfont,
                                                         int sampleRate);
    ~FluidMusicPerformance() override;
    FluidMusicPerformance(const FluidMusicPerformance&) = delete;
    FluidMusicPerformance& operator=(const FluidMusicPerformance&) = delete;

    bool SetSearchDirectory(const std::string& folder) override;
    std::unique_ptr<MidiSegment> LoadSegment(const std::string& fileName) override;
    // Plays the piece's rendering where there is one, else synthesizes it. A rendering found
    // damaged as it plays gives way to synthesis from the point reached (see TakeNotification).
    bool PlaySegment(const MidiSegment& segment) override;
    // Plays the piece through the synthesizer, whatever renderings there are.
    bool SynthesizeSegment(const MidiSegment& segment);
    void Stop() override;
    AudioEvent& NotificationEvent() override { return notificationEvent_; }
    // Also where the music thread takes over a rendering that the audio thread found damaged:
    // the audio thread only falls silent and sets the notification event, since loading the
    // sound font there would stall every sound; the piece goes on synthesized from here.
    MusicNotification TakeNotification() override;

    void Render(int16_t* stereo, int frames) override;

    // Whether the synthesizer with its sound font is in memory.
    bool SoundfontLoaded() const { return synth_ != nullptr; }

    // What a rendering of the piece must be made from to stand for its synthesis: the piece's
    // bytes and the synthesis settings.
    uint64_t PieceKey(const MidiSegment& segment) const;
    // The digest of the sound font's content, read once (by the thread that plays); nothing when
    // the font cannot be read.
    std::optional<uint64_t> SoundfontDigest();
    // Where the piece's rendering lies: folder "rendered" in the search folder.
    std::string RenderingPath(const MidiSegment& segment) const;
    // Frames the piece plays before its end is posted.
    uint64_t SegmentFrames(const MidiSegment& segment) const;
    // Synthesizes the piece whole, in the audio callback's steps, into its rendering, unless it
    // has one already. For a performance that has played nothing yet, so that the rendering is
    // the piece as the program's first piece sounds. False when it cannot be written.
    bool WriteRendering(const MidiSegment& segment, int blockFrames);

private:
    explicit FluidMusicPerformance(int sampleRate);
    bool EnsureSynthesizer();
    _fluid_hashtable_t* ConfigureSettings(_fluid_hashtable_t* settings) const;
    std::unique_ptr<MusicRendering> OpenRendering(const MidiSegment& segment,
                                                  std::optional<uint64_t> soundfont) const;
    void PlayRendering(const MidiSegment& segment, std::unique_ptr<MusicRendering> rendering);
    void ReplaceDamagedRendering();
    bool StartPlayerLocked(const MidiSegment& segment, uint64_t tick);
    void DeletePlayerLocked();
    void StartLocked(const MidiSegment& segment);
    void StopLocked();
    void CheckSegmentEnd();

    int sampleRate_;
    std::string soundfont_;
    bool soundfontFailed_ = false;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    std::optional<uint64_t> soundfontDigest_;
    bool soundfontDigested_ = false;
    std::unique_ptr<MusicRendering> rendering_;
    // The piece whose rendering plays, for the synthesis that takes over from a damaged one.
    MidiSegment renderedSegment_;
    std::string folder_;
    // Guards the synthesizer, the player and the play position against the audio thread.
    std::mutex lock_;
    uint64_t framesPlayed_ = 0;
    uint64_t endFrame_ = 0;
    bool endPosted_ = true;
    std::deque<MusicNotification> notifications_;
    AudioEvent notificationEvent_;
};
