#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "link/ControllerLink.h"
#include "support/MemoryPort.h"

// A fixture: a ControllerLink whose port is an in-memory one, opened.
struct MemoryLink : ::testing::Test {
    MemoryLink()
    {
        auto owned = std::make_unique<MemoryPort>();
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        link->Open("COM1");
    }
    MemoryPort* port;
    std::unique_ptr<ControllerLink> link;
};
