#pragma once

// Fixed identifiers of the main window's own windows, menu items and timers,
// unique among themselves. The settings pages and the status view number
// their controls on their own, and the main window handles no event of
// theirs by id. The range controls and "Czas" boxes beside the gauges have
// none: their handlers are bound to the controls themselves.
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
    PortCom3 = 10010,
    PortCom4 = 10011,
    PortCom1 = 10021,
    FirmwareUpdate = 10027,
    FirmwareDialog = 10028,
    StatusView = 10032,
    ViewReadings = 10035,
    ViewBasic = 10036,
    ViewAdvanced = 10042,
    AdvancedPage = 10043,
    BasicPage = 10057,
    SaveSettingsFile = 10110,
    LoadSettingsFile = 10111,
    CompareSettingsFile = 10112,
    RecordReadings = 10113,
    PlayRecording = 10114,
    PausePlayback = 10115,
    PlaybackSpeed1 = 10116,
    PlaybackSpeed2 = 10117,
    PlaybackSpeed5 = 10118,
    PlaybackSpeed10 = 10119,
    OtherPort = 10120,
    SearchPorts = 10121,
    // The ports present beside COM1 to COM4, listed anew as the menu opens.
    ListedPortFirst = 10200,
    ListedPortLast = 10263,
    LanguagePolish = 10122,
    LanguageEnglish = 10123,
    SaveSettingsFileAs = 10124,
    SettingsPagesTimer = 10125,
};
}
