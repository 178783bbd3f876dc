#pragma once

#include <vector>

#include "SimTime.h"
#include "core/files/ReadingsRecording.h"

namespace sim {

// A recorded drive played as the controller's live readings: from the
// first time the tool asks for them, each read gets the row whose recorded
// time has come, at the chosen speed. A gap in the recording (polls that
// failed) holds the row before it. At the end the last row stays, or with
// loop the drive starts again a tenth of a second after its last row.
class ReadingsReplay {
public:
    ReadingsReplay(std::vector<RecordedReadings> rows, double speed, bool loop);

    bool Started() const { return started; }
    void Start(Millis now);
    const LiveReadings& At(Millis now) const;

private:
    std::vector<RecordedReadings> rows; // never empty, times never going back
    double speed;
    bool loop;
    bool started = false;
    Millis start{0};
};

} // namespace sim
