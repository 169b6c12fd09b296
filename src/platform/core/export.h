// SPDX-License-Identifier: Apache-2.0
// ZORV_API marks what a library of this project exports: the classes and functions of its
// installed headers, and a back end's entry. The libraries are built with hidden visibility, so
// everything else (internals, private headers, template instances) stays inside them.
#pragma once

#define ZORV_API __attribute__((visibility("default")))
