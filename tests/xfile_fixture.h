// A unit cube as a .x text file, written into the test's temporary folder: faces of material 0 on
// every side but +y, which has material 1. Material 0 names a texture file that does not exist.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::string CubeXText() {
    return R"(xof 0303txt 0032
Mesh cube {
 8;
 -1.0;-1.0;-1.0;, 1.0;-1.0;-1.0;, 1.0;1.0;-1.0;, -1.0;1.0;-1.0;,
 -1.0;-1.0;1.0;, 1.0;-1.0;1.0;, 1.0;1.0;1.0;, -1.0;1.0;1.0;;
 12;
 3;0,2,1;, 3;0,3,2;, 3;4,5,6;, 3;4,6,7;, 3;0,1,5;, 3;0,5,4;,
 3;1,2,6;, 3;1,6,5;, 3;0,4,7;, 3;0,7,3;, 3;3,7,6;, 3;3,6,2;;
 MeshMaterialList {
  2;
  12;
  0,0,0,0,0,0,0,0,0,0,1,1;
  Material {
   0.8;0.2;0.1;1.0;;
   12.0;
   1.0;1.0;1.0;;
   0.1;0.1;0.1;;
   TextureFilename { "no_such_texture.png"; }
  }
  Material {
   0.3;0.4;0.5;1.0;;
   4.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
  }
 }
}
)";
}

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("velkaro_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
