// orvik-cli restore, byte-exact on an in-memory port: what it sends, in
// which order, and how it ends when the controller does not keep the block.
#include <gtest/gtest.h>

#include <sstream>

#include "SettingsFileCommands.h"
#include "link/Commands.h"
#include "core/config/FactorySets.h"
#include "support/ScriptedController.h"

namespace {

ConfigBlock Factory(void (*set)(ConfigBlock&))
{
    ConfigBlock block;
    block.SetTpsType(1);
    set(block);
    return block;
}

struct Restore : ::testing::Test {
    Restore()
    {
        options.command = "restore";
        options.arguments = {"passat.json"};
        options.yes = true;
        file.controllerName = "ORVIK LC-4";
        file.block = Factory(FactoryEconomy);
        // The controller starts with the standard set while the file holds the economy set, so a
        // restore has something to change.
        controller().config = Factory(FactoryStandard);
    }
    ScriptedController& controller() { return *scripted.controller; }
    int Run() { return RunSettingsFileCommand(options, file, *scripted.session, out, err); }
    std::vector<uint8_t> Commands() const
    {
        std::vector<uint8_t> commands;
        for (const auto& request : scripted.controller->requests)
            commands.push_back(request.command);
        return commands;
    }

    ScriptedLink scripted;
    CliOptions options;
    SettingsFile file;
    // Results and complaints go to separate streams, so a test can require that one of them stays
    // empty.
    std::ostringstream out, err;
};

} // namespace

TEST_F(Restore, WritesTheWholeBlockInOneRequestReadsItBackAndThenSaves)
{
    options.save = true;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(Commands(), (std::vector<uint8_t>{CmdIdentify, CmdWriteConfig, CmdReadConfig, CmdSaveConfig}));
    // The payload is two leading bytes, 0 and the block's size, followed by the block. Comparing
    // it whole shows that the request carries nothing else.
    std::vector<uint8_t> expected{0, ConfigBlock::Size};
    expected.insert(expected.end(), file.block.data(), file.block.data() + ConfigBlock::Size);
    EXPECT_EQ(controller().Requests(CmdWriteConfig)[0].payload, expected);
    EXPECT_EQ(controller().config, file.block);
    EXPECT_EQ(out.str(), "wrote the settings from passat.json and read them back: they match\n"
                         "saved in the controller's non-volatile memory\n");
    EXPECT_EQ(err.str(), "");
    // The session's mirror is the block sent, so the window's changed-range
    // write starts from what the controller holds.
    EXPECT_EQ(scripted.session->configMirror(), file.block);
}

TEST_F(Restore, WithoutSaveLeavesTheNonVolatileMemoryAlone)
{
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_TRUE(controller().Requests(CmdSaveConfig).empty());
    EXPECT_NE(out.str().find("not yet kept"), std::string::npos) << out.str();
}

TEST_F(Restore, AFileMadeForAnotherControllerIsSaidSoAndStillWritten)
{
    file.controllerName = "ORVIK LC-2";
    ASSERT_EQ(Run(), 0) << err.str();
    // The note goes to the error stream, yet the exit code stays 0 and the write is not held back.
    EXPECT_EQ(err.str(), "orvik-cli: note: the file was made for the controller \"ORVIK LC-2\", this one is "
                         "\"ORVIK LC-4\"\n");
    EXPECT_EQ(controller().config, file.block);
}

TEST_F(Restore, ABlockReadBackDifferentExitsWithSevenAndIsNotSaved)
{
    options.save = true;
    // A controller that keeps its own idea of one byte: it limits the
    // normal-load closing range to 30 steps.
    auto answer = scripted.port->onWrite;
    // The earlier handler is captured by copy because onWrite is being replaced: calling it
    // through the port would make the new handler call itself without end.
    scripted.port->onWrite = [&, answer](const std::vector<uint8_t>& bytes) {
        // The controller has to store the block first, or its write would undo the change to byte
        // 37, which is actuator[1].closeSteps. The command is the second byte of a request, hence
        // the check of the length.
        answer(bytes);
        if (bytes.size() > 1 && bytes[1] == CmdWriteConfig)
            controller().config[37] = 30;
    };
    EXPECT_EQ(Run(), ExitRestoreDiffers);
    EXPECT_TRUE(controller().Requests(CmdSaveConfig).empty());
    // A differing row gives the field, the value read back and the file's value, parted by tabs.
    EXPECT_EQ(err.str(), "orvik-cli: restore: the settings read back differ from the file; not kept:\n"
                         "  actuator[1].closeSteps\t-30 kr\t-40 kr\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(Restore, LinkFailuresKeepTheirExitCodes)
{
    struct Case {
        const char* what;
        void (*fault)(ScriptedController&);
        int status;
        const char* message;
    };
    // The link result itself becomes the exit status. The first two faults already stop the run at
    // the identify, while the third lets the write and the read back pass and fails only at the
    // save.
    const Case cases[] = {
        {"refused", [](ScriptedController& c) { c.refuse = true; }, LinkRefused,
         "orvik-cli: restore: identify: refused by the controller"},
        {"corrupted", [](ScriptedController& c) { c.corruptNext = 1000; }, LinkChecksumError,
         "orvik-cli: restore: identify: checksum error"},
        {"save refused", [](ScriptedController& c) { c.failSave = true; }, LinkRefused,
         "orvik-cli: restore: save: refused by the controller"},
    };
    for (const Case& c : cases) {
        // A fault set on a controller would last into the next case, so each case gets a link of
        // its own.
        ScriptedLink fresh;
        c.fault(*fresh.controller);
        // Without this the save would not be requested and the last case could not fail.
        options.save = true;
        std::ostringstream caseOut, caseErr;
        EXPECT_EQ(RunSettingsFileCommand(options, file, *fresh.session, caseOut, caseErr), c.status) << c.what;
        EXPECT_EQ(caseErr.str().rfind(c.message, 0), 0u) << c.what << ": " << caseErr.str();
    }
}
