#pragma once

// Control identifiers of the two settings pages: the tests find the
// controls by them, and the pages' tables of fields, descriptions and labels
// are keyed by them. Each names one window within its page, the page itself
// included; the advanced page reuses numbers of the basic one, and both those
// of the main window, whose handlers take none of the pages' events by id.

namespace BasicId {
enum : int {
    Page = 10057,
    RestoreEconomy = 10000,   // button "Ekonomiczne"
    RestoreStandard = 10001,  // button "Standardowe"
    Save = 10002,             // button "Zapamiętanie ustawień w sterowniku"
    FromSwitches = 10003,     // check box
    NeutralPoint = 10005,     // spin, L
    WarmUpTime = 10020,       // spin, W
    EmulationType = 10023,    // combo box
    EmulationLow = 10024,     // spin, T1
    TpsInertia = 10025,       // spin, V3
    TpsType = 10026,          // combo box
    EnrichSteps = 10029,      // spin, N
    FromComputer = 10031,     // check box
    EnrichTime = 10033,       // spin, T2
    BasePosition = 10034,     // spin, N
    EnrichOn = 10037,         // check box
    CutoffOn = 10038,         // check box
    CutoffSteps = 10039,      // spin, N
    CutoffDelay = 10040,      // spin, T2
    CutoffTime = 10041,       // spin, T2
    EmulationHigh = 10061,    // spin, T1
};
} // namespace BasicId

namespace AdvancedId {
enum : int {
    Page = 10043,             // the main window's id for the page, unlike any of its controls
    NormalLambda = 10000,     // normal load: lambda threshold (the neutral point's bytes)
    FullPosition = 10001,     // full load: actuator entry position
    NormalOpen = 10002,
    NormalClose = 10003,
    NormalOpenSpeed = 10004,
    NormalCloseSpeed = 10005,
    IdleLambda = 10006,
    FullTps = 10007,          // full load: TPS threshold
    IdleTps = 10009,          // idle: TPS threshold, never disabled
    FullLambda = 10010,
    IdleOpen = 10011,
    IdleClose = 10012,
    IdleOpenSpeed = 10013,
    IdleCloseSpeed = 10014,
    FullLoadOn = 10015,       // check box "Załączone"
};
} // namespace AdvancedId
