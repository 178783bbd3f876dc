#pragma once

// Control identifiers of the main window.
namespace MainId {
enum : int {
    Frame = 10000,
    LambdaGauge = 10001,
    MainPanel = 10002,
    PortCom2 = 10003,
    MessageLog = 10004,
    TpsGauge = 10005,
    Notebook = 10006,
    ReadingsPage = 10007,
    ActuatorGauge = 10008,
    AdvancedPage = 10009,
    PortCom3 = 10010,
    PortCom4 = 10011,
    TpsMaximum = 10016,
    LambdaMinimum = 10017,
    TpsMinimum = 10018,
    TpsTimeAxis = 10019,
    LambdaTimeAxis = 10020,
    PortCom1 = 10021,
    ActuatorMaximum = 10023,
    ActuatorTimeAxis = 10024,
    ActuatorMinimum = 10025,
    LambdaMaximum = 10026,
    FirmwareUpdate = 10027,
    FirmwareDialog = 10028,
    StatusView = 10032,
    ViewReadings = 10035,
    ViewBasic = 10036,
    ViewAdvanced = 10042,
    BasicPage = 10057,
    PollTimer = 10100,
    WriteTimer = 10101,
};
}
