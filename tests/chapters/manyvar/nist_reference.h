// NIST's data files for nonlinear regression, read for tests; the files are in the folder nist.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chapters/manyvar/state.h"
#include "platform/text.h"

namespace orvalto::manyvar {

// NIST's Statistical Reference Datasets for nonlinear regression, as they are published: two
// start values per coefficient, the certified coefficients and residual sum of squares, the data.
struct Reference {
  std::string name;
  std::string formula;
  std::vector<SearchPoint> starts{2};
  Vector coefficients;
  Extended deviance = 0;
  DataPoints points;
};

inline Reference read_reference(const std::string& name, std::string_view formula) {
  std::ifstream file(concat(NIST_DIRECTORY, "/", name, ".dat"));
  if (!file) throw std::runtime_error("no file " + name);
  Reference reference{name, std::string(formula)};
  bool in_data = false;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string first;
    std::string second;
    words >> first;
    if (in_data) {
      double y = 0;
      double x = 0;
      if (std::istringstream(line) >> y >> x) reference.points.push_back({x, y});
    } else if (first.size() >= 2 && first[0] == 'b' && (words >> second) && second == "=") {
      double start_1 = 0;
      double start_2 = 0;
      double certified = 0;
      words >> start_1 >> start_2 >> certified;
      reference.starts[0].push_back(start_1);
      reference.starts[1].push_back(start_2);
      reference.coefficients.push_back(certified);
    } else if (line.starts_with("Residual Sum of Squares:")) {
      std::istringstream(line.substr(line.find(':') + 1)) >> reference.deviance;
    } else if (line.starts_with("Data:") && line.find('y') < line.find('x')) {
      in_data = line.find("Response") == std::string::npos;
    }
  }
  return reference;
}

}  // namespace orvalto::manyvar
