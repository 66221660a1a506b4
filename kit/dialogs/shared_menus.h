// The menus that several chapters share. Each clears its area again and leaves blue on light grey
// as the current colours, and white on blue as the menu colours.
#pragma once

#include <cstdint>

namespace orvalto {

enum class DataEditChoice : std::uint8_t { Reduce = 1, Change, Erase, Add, Graphics, NoChange };
// Stands at the top right, beside a list of points; afterwards the window is the whole screen.
DataEditChoice data_edit_menu(DataEditChoice start);

enum class DataInputChoice : std::uint8_t { ReadDirectory = 1, Load, Keyboard, Mouse, Quit };
// Stands below `row`; afterwards the window is the screen from that row down.
DataInputChoice data_input_menu(int row);

enum class DataAction : std::uint8_t { ShowOrChange = 1, Save, Print, Graph, NewData, Quit };
DataAction data_actions_menu();

enum class ResultAction : std::uint8_t {
  ShowResult = 1,
  PrintResult,
  ShowProblem,
  PrintProblem,
  ModifyProblem,
  SaveProblem,
  NewProblem,
  Quit,
  ChangeParameter,  // offered while ParametersUsed is set
};
ResultAction result_actions_menu();

}  // namespace orvalto
