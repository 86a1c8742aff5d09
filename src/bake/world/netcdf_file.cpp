/*
 * Wraps a netCDF handle that is open for as long as the object lives. Both readers look a variable
 * up by name, size a buffer from the product of its dimensions and let the library convert the
 * values. Each status but that of closing goes through Check, which throws.
 */
#include "bake/world/netcdf_file.h"

#include <netcdf.h>

namespace Korvane::Bake {

NetcdfFile::NetcdfFile(Source file) : source(std::move(file)) {
    // If this throws, the destructor does not run, so a file that failed to open is not closed.
    Check(nc_open(source.path.c_str(), NC_NOWRITE, &handle));
}

NetcdfFile::~NetcdfFile() {
    nc_close(handle);
}

std::vector<int> NetcdfFile::Integers(const char* variable) const {
    const Variable found = Find(variable);
    std::vector<int> values(found.length);
    Check(nc_get_var_int(handle, found.id, values.data()));
    return values;
}

std::vector<float> NetcdfFile::Reals(const char* variable) const {
    const Variable found = Find(variable);
    std::vector<float> values(found.length);
    Check(nc_get_var_float(handle, found.id, values.data()));
    return values;
}

NetcdfFile::Variable NetcdfFile::Find(const char* name) const {
    Variable variable;
    Check(nc_inq_varid(handle, name, &variable.id));
    int rank = 0;
    Check(nc_inq_varndims(handle, variable.id, &rank));
    std::vector<int> dimensions(rank);
    Check(nc_inq_vardimid(handle, variable.id, dimensions.data()));
    for (const int dimension : dimensions) {
        size_t length = 0;
        Check(nc_inq_dimlen(handle, dimension, &length));
        // The length starts at 1, so a scalar, which has no dimensions, still gets room for one
        // value.
        variable.length *= length;
    }
    return variable;
}

void NetcdfFile::Check(int status) const {
    if (status != NC_NOERR) {
        throw SourceError(source, nc_strerror(status));
    }
}

}  // namespace Korvane::Bake
