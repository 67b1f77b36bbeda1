// The update service's address as an installation names it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "update/UpdateSetting.h"

namespace {

TEST(UpdateServiceAddressTest, TakesAnOriginInLowerCase) {
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"https://actualizari.example.com", "https://actualizari.example.com"},
             {"HTTPS://Actualizari.Example.COM:8443/", "https://actualizari.example.com:8443"},
             {"https://10.0.0.5:443", "https://10.0.0.5:443"},
             {"https://[2001:db8::7]:8443", "https://[2001:db8::7]:8443"},
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
             {"http://localhost", "http://localhost"},
             {"http://[::1]:8080", "http://[::1]:8080"},
         }) {
        EXPECT_EQ(std::optional<std::string>(expected), ParseUpdateServiceAddress(text)) << text;
    }
}

TEST(UpdateServiceAddressTest, RefusesAnythingElse) {
    for (const char* text : {
             "",
             "actualizari.example.com",          // no scheme
             "ftp://actualizari.example.com",    // not the web
             "http://actualizari.example.com",   // plain http over a network
             "http://192.0.2.1:8080",            // the same, by address
             "http://127.0.0.1.example.com",     // looks local, is not
             "https://",                         // no host
             "https://user:parola@example.com",  // credentials
             "https://example.com/cale",         // a path
             "https://example.com?x=1",          // a query
             "https://example.com:",             // an empty port
             "https://example.com:0",            // ports start at 1
             "https://example.com:65536",        // ... and end at 65535
             "https://example.com:80a",          // not a number
             "https://exa mple.com",             // a blank inside
             "https://-example.com",             // a label starting with '-'
             "https://example..com",             // an empty label
             "https://[2001:db8::zz]",           // not an IPv6 address
         }) {
        EXPECT_FALSE(ParseUpdateServiceAddress(text)) << text;
    }
}

class UpdateSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("orvik_setting_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    void Write(const std::string& text) {
        std::ofstream(m_folder / kInstallationSettingsFile, std::ios::binary) << text;
    }
    std::string Address() { return UpdateServiceAddress(m_folder.string()); }
    std::filesystem::path m_folder;
};

TEST_F(UpdateSettingsFileTest, WithoutAFileOrALineTheBuiltInAddressHolds) {
    EXPECT_EQ(kUpdateServiceBase, Address());
    EXPECT_EQ(kUpdateServiceBase, UpdateServiceAddress(""));
    Write("# nimic de setat\nalta_setare=1\n");
    EXPECT_EQ(kUpdateServiceBase, Address());
}

TEST_F(UpdateSettingsFileTest, TheLastWellFormedLineCountsAndMalformedOnesAreIgnored) {
    Write("actualizari=https://a.example.com\n");
    EXPECT_EQ("https://a.example.com", Address());
    Write(
        "actualizari=https://a.example.com\r\n"
        "; comentariu\r\n"
        "\tactualizari\t=  https://b.example.com:8443  \r\n"
        "actualizari=http://b.example.com\r\n"
        "actualizari https://c.example.com\r\n"
        "#actualizari=https://d.example.com\r\n"
        "Actualizari=https://e.example.com");
    EXPECT_EQ("https://b.example.com:8443", Address());
    Write("actualizari=https://a.example.com/cale\n");
    EXPECT_EQ(kUpdateServiceBase, Address());
}

TEST_F(UpdateSettingsFileTest, OnlyASmallRegularFileIsRead) {
    // A folder, a device or a huge file under the settings name is no setting.
    std::filesystem::create_directory(m_folder / kInstallationSettingsFile);
    EXPECT_EQ(kUpdateServiceBase, Address());
    std::filesystem::remove(m_folder / kInstallationSettingsFile);
    std::filesystem::create_symlink("/dev/zero", m_folder / kInstallationSettingsFile);
    EXPECT_EQ(kUpdateServiceBase, Address());
    std::filesystem::remove(m_folder / kInstallationSettingsFile);
    Write("actualizari=https://a.example.com\n" + std::string(100000, '#'));
    EXPECT_EQ(kUpdateServiceBase, Address());
}

}  // namespace
