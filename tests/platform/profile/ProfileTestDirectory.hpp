/*
 * Test fixture that points the profile code at a temporary directory through the environment, and
 * lets tests plant or inspect raw files there without going through that code.
 */
#pragma once
// A fresh profile directory per test, named by KESTRUNE_CONFIG_DIR while the test runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/TemporaryDirectory.hpp"

class ProfileTestDirectory : public testing::Test {
  protected:
    // A derived fixture that overrides this must call it first: until then m_dir is empty and
    // pathOf gives a bare relative name.
    void SetUp() override {
        m_directory = std::make_unique<TemporaryDirectory>("kestrune-profile");
        m_dir = m_directory->path();
        setenv("KESTRUNE_CONFIG_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KESTRUNE_CONFIG_DIR");
        m_directory.reset();
    }

    std::string pathOf(const std::string& name) const { return (m_dir / name).string(); }

    // A file that does not open reads as "", the same as an empty one.
    std::string fileText(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Replaces any earlier content; the temporary stream closes at the end of the statement, so
    // the bytes are readable on return.
    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(pathOf(name), std::ios::binary) << content;
    }

    std::unique_ptr<TemporaryDirectory> m_directory;
    std::filesystem::path m_dir;
};
