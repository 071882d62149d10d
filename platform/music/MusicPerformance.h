#pragma once
// The music engine the music thread drives: it loads MIDI pieces from a folder, plays one at a
// time, and posts a notification when the playing piece's last tick has sounded.

#include "platform/music/MidiSegment.h"

#include <memory>
#include <string>

class AudioEvent;

enum class MusicNotification { None, SegmentEnd };

class MusicPerformance {
public:
    virtual ~MusicPerformance() = default;

    // The folder LoadSegment reads from; false when it is not a readable folder.
    virtual bool SetSearchDirectory(const std::string& folder) = 0;
    // A piece of the search folder; null when it is missing or not a sound MIDI file.
    virtual std::unique_ptr<MidiSegment> LoadSegment(const std::string& fileName) = 0;
    // Replaces whatever plays by the piece, from its start.
    virtual bool PlaySegment(const MidiSegment& segment) = 0;
    // Silences the music at once. Notifications not yet taken are dropped.
    virtual void Stop() = 0;

    // Set whenever a notification is posted.
    virtual AudioEvent& NotificationEvent() = 0;
    // The oldest notification not yet taken, or None.
    virtual MusicNotification TakeNotification() = 0;
};
