#ifndef QK_RECORDING_ASSIGNED_CODE_POINTS_H
#define QK_RECORDING_ASSIGNED_CODE_POINTS_H

// Whether Unicode gives code a meaning (any general category but Cn): the table is generated
// from the Unicode data by tools/names/make_assigned_code_points.py.
bool IsAssignedCodePoint(char32_t code);

#endif
