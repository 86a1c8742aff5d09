// Reads whole variables from a netCDF file. Every failure throws, naming the file and its package.
#pragma once

#include "bake/recipe.h"

#include <cstdint>
#include <vector>

namespace Korvane::Bake {

class NetcdfFile {
public:
    explicit NetcdfFile(Source file);
    ~NetcdfFile();
    NetcdfFile(const NetcdfFile&) = delete;
    NetcdfFile& operator=(const NetcdfFile&) = delete;

    std::vector<int> Integers(const char* variable) const;
    std::vector<float> Reals(const char* variable) const;

private:
    struct Variable {
        int id = 0;
        size_t length = 1;
    };

    Variable Find(const char* name) const;
    void Check(int status) const;

    Source source;
    int handle = -1;
};

}  // namespace Korvane::Bake
