#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvik::testing {

// A fresh folder under /tmp (short, so socket paths inside it stay far below
// the length limit), removed with everything in it at the end.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        char name[] = "/tmp/orvik-test-XXXXXX";
        if (!::mkdtemp(name))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = name;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

} // namespace orvik::testing
