#pragma once

// The columns of the next chart page of a block that has columnsLeft 16-code columns still to chart,
// at most widest a page: the pages a block needs are filled as evenly as their number allows, so
// that the last page of a block is not left with a stub of a column or two.
int ChooseChartColumns(int widest, int columnsLeft);
