/*
 * Gives the settings-file tests a known block and a set of dialogs that need no window. A test
 * sets the answers in the fields, hands the object to the code under test, then compares events
 * with the questions and messages it expects, in that order. The rows of a comparison are kept
 * apart from the events, so that an event stays a short string.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigBlock.h"
#include "core/config/FactorySets.h"
#include "core/session/SettingsFileActions.h"

// The standard factory set of a controller with a linear TPS.
inline ConfigBlock StandardBlock()
{
    ConfigBlock block;
    block.SetTpsType(1);
    FactoryStandard(block);
    return block;
}

// Answers as a test tells it, and records each question and message in order.
struct ScriptedFileDialogs : SettingsFileDialogs {
    bool write = true, otherController = true, keep = false, writeFile = false;
    SaveAnswer saveEdits = SaveAnswer::No;
    std::vector<std::string> events;
    // The rows last passed to ShowComparison or ConfirmWrite; each call replaces them.
    // ShowVerifyFailed leaves them alone.
    std::vector<ComparisonRow> rows;

    void ShowUnusableFile(const std::string& reason) override { events.push_back("unusable: " + reason); }
    void ShowComparison(const std::vector<ComparisonRow>& shown) override
    {
        rows = shown;
        events.push_back("comparison");
    }
    bool ConfirmWrite(const std::vector<ComparisonRow>& shown) override
    {
        rows = shown;
        events.push_back("confirm write");
        return write;
    }
    bool ConfirmOtherController(const std::string& file, const std::string& controller) override
    {
        events.push_back("other controller: " + file + " / " + controller);
        return otherController;
    }
    void ShowLinkFailed(LinkResult result) override { events.push_back("link failed " + std::to_string(result)); }
    void ShowVerifyFailed(const std::vector<ComparisonRow>&) override { events.push_back("verify failed"); }
    bool AskKeep() override
    {
        events.push_back("keep?");
        return keep;
    }
    void ShowKept() override { events.push_back("kept"); }
    void ShowKeepFailed() override { events.push_back("keep failed"); }
    void ShowFileNotWritten(const std::string& reason) override { events.push_back("not written: " + reason); }
    void ShowUnshowableSaved(const std::string& reason) override { events.push_back("unshowable: " + reason); }
    SaveAnswer AskSaveEdits(const std::string& name, bool mayCancel) override
    {
        // The last character tells whether cancelling was offered: "save edits of x?" when it was,
        // "save edits of x!" when it was not.
        events.push_back("save edits of " + name + (mayCancel ? "?" : "!"));
        return saveEdits;
    }
    bool AskWriteFileToController(const std::string& name) override
    {
        events.push_back("write " + name + "?");
        return writeFile;
    }
};
