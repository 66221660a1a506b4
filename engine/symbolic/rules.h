// The rewriting rules of the simplifier; simplifier.cpp lists them in their order. Each tells
// whether it made a change that calls for another pass.
//
// No rule changes a value. A rule may fill a gap in the domain (X/X becomes 1), but it never opens
// one. The examples are written with function names in place of the codes.
#pragma once

#include "engine/symbolic/terms.h"

namespace orvalto::symbolic {

// ---- Products ----

// x/(2*y) = 1/2*x/y, (x^2)^3 = x^6
bool open_bracketed_products(Term& term);
// x*x^2 = x^3, x/x = 1, 12/8*x = 3/2*x
bool merge_equal_factors(Term& term);
// Constants, letters, brackets, calls; then the divisors in the same order.
bool order_factors(Term& term);

// ---- Functions ----

// ln(1) = 0, exp(0) = 1
bool insert_known_values(Term& term);
// sin(arcsin(u)) = u and the like, exp(2*ln(u)) = u^2
bool cancel_inverse_functions(Term& term);
// (exp(x))^2 = exp(2*x), exp(x)*exp(2*x) = exp(3*x)
bool merge_exponentials(Term& term);
// (sqrt(u))^2 = u, u/sqrt(u) = sqrt(u), sqrt(u^2) = abs(u)
bool merge_roots(Term& term);
// (abs(u))^2 = u^2, abs(u^2) = u^2, abs(abs(u)) = abs(u)
bool drop_needless_abs(Term& term);
// abs(u)/u = sgn(u), sgn(u)/abs(u) = 1/u
bool merge_abs_and_sgn(Term& term);
// exp(2.5*ln(u))/u = exp(1.5*ln(u))
bool merge_real_powers(Term& term);

// ---- Sums ----

// x-(y-1) = x-y+1
bool open_bracketed_sums(Sum& sum);
// Writes (x+1), (1+x) and (2*x+2) with one and the same bracket, so that they can merge.
bool unify_proportional_brackets(Sum& sum);
// The brackets that it has read are kept for the passes of one simplification; this lets them go.
void forget_known_brackets();
// 3*x+5*x = 8*x, x-x = 0, 0*x+1 = 1
bool collect_like_terms(Sum& sum);
// A polynomial runs by degree, any other sum from its simplest term on; -x+1 = 1-x
bool order_terms(Sum& sum);
// Highest power first; it leaves other sums alone.
void order_by_falling_degree(Sum& sum);

// ---- Trigonometry ----

// 1-(sin(u))^2 = (cos(u))^2, 1-(cos(u))^2 = (sin(u))^2, (sin(u))^2+(cos(u))^2 = 1
bool apply_pythagoras(Sum& sum);
// Where a sum holds both sin(u) and cos(u): the sum with every (cos(u))^2 written as 1-(sin(u))^2,
// and the other way round. The same for sinh and cosh.
std::vector<Sum> forms_without_mixed_squares(const Sum& sum);

// These two keep still where the sum holds sin(u) or cos(u) elsewhere too: the terms of the next
// derivative would no longer be alike, and it would grow.
// sin(u)/cos(u) = tan(u), cos(u)/sin(u) = cot(u), tan(u)*cos(u) = sin(u)
bool form_tangents(Sum& sum);
// sin(u)*cos(u) = sin(2*u)/2, (cos(u))^2-(sin(u))^2 = cos(2*u)
bool form_double_angles(Sum& sum);

// ---- Rules that act only where the text gets shorter ----

// exp(x)+x*exp(x) = (1+x)*exp(x), 1/(1+x)-x/(1+x)^2 = 1/(1+x)^2, 2*(x+1)-x = x+2
bool regroup_terms(Sum& sum);
// (2*x^2+2*x)/x = 2*(x+1)
bool cancel_through_brackets(Sum& sum);

// Applies the basic rules until none has anything left to do. It does not look into brackets.
void tidy(Sum& sum);

}  // namespace orvalto::symbolic
