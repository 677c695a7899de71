// Rows of label + field (a Modulo's grid) laid out again as lines of several fields.
#pragma once

#include <vector>

class QGridLayout;
class QWidget;

namespace plimo::kit {

// Lays rows already made in `griglia` out as lines of several fields, so that the eye follows the order Tab
// takes: each line holds its fields left to right, each after its label, the first label in the label column;
// the lines take the places of the rows they come from, from the top.
void InLinee(QGridLayout* griglia, const std::vector<std::vector<QWidget*>>& linee);

}  // namespace plimo::kit
