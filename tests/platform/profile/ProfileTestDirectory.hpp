#pragma once
// A fresh profile directory per test, named by KESTRUNE_CONFIG_DIR while the test runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ProfileTestDirectory : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("kestrune-profile-" + std::to_string(getpid()) + "-" + info->test_suite_name() +
                 "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        setenv("KESTRUNE_CONFIG_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KESTRUNE_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string pathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::string fileText(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(pathOf(name), std::ios::binary) << content;
    }

    std::filesystem::path m_dir;
};
