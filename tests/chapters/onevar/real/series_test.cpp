/*
 * Checks the Taylor and Fourier series of typed formulas, both as numbers and as the text that
 * shows them. Derivatives are compared with contour sums and with tabulated coefficients; the
 * finished series are compared as text, and their compiled form is evaluated against the function
 * or a known partial sum. Several tests work far from 0 or with long coefficients, where digits
 * cancel and the text runs out of room. Two Fourier tests assign the formula variable P, which
 * lives outside them, before they build the formula that uses it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iostream>

#include "chapters/onevar/real/fourier.h"
#include "chapters/onevar/real/taylor.h"
#include "kit/text/number_text.h"
#include "platform/number_conversion.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

using Complex = std::complex<Extended>;
using testing::StartsWith;

// A missing polynomial becomes the word "none", so tests can compare refusals and results alike as
// plain strings.
std::string taylor_text(const char* y, Real6 midpoint) {
  const auto series = taylor_polynomial(typed_function(y).y(), midpoint);
  return series ? to_utf8(series->text()) : "none";
}

// By Cauchy's formula on a circle around the midpoint.
Extended taylor_coefficient(Complex (*f)(Complex), Extended midpoint, int order) {
  // The mean over equally spaced points cancels every power of the offset except those whose
  // distance from the wanted order is a multiple of 256. What is left of those higher terms is
  // negligible inside the circle of convergence.
  constexpr int POINTS = 256;
  Complex sum;
  for (int i = 0; i < POINTS; ++i) {
    // The radius must stay below the distance from the midpoint to the nearest singularity of
    // every function tested. The closest ones are 1 away, such as -1 for ln(1+x) and ±i for
    // arctan(x) at midpoint 0. A much smaller radius would divide by tiny powers and magnify
    // rounding.
    const Complex offset = std::polar(0.7L, 2 * PI * i / POINTS);
    sum += f(midpoint + offset) / std::pow(offset, order);
  }
  // The functions are real on the real axis, so their coefficients are real and the imaginary part
  // of the sum is only rounding.
  return sum.real() / POINTS;
}

TEST(RealSeries, EveryDerivativeAgreesWithCauchysFormula) {
  // Each text stands beside the same function in complex arithmetic. The two must be changed
  // together, since the second supplies the expected values for the first. The lambdas capture
  // nothing, which lets them convert to plain function pointers.
  const std::pair<const char*, Complex (*)(Complex)> cases[] = {
      {"tan(x)", [](Complex z) { return std::tan(z); }},
      {"arctan(x)", [](Complex z) { return std::atan(z); }},
      {"1/(1+x^2)", [](Complex z) { return 1.0L / (1.0L + z * z); }},
      {"exp(sin(x))", [](Complex z) { return std::exp(std::sin(z)); }},
      {"exp(-x^2)", [](Complex z) { return std::exp(-z * z); }},
      {"sqrt(1+x)", [](Complex z) { return std::sqrt(1.0L + z); }},
      {"ln(1+x)", [](Complex z) { return std::log(1.0L + z); }},
  };
  for (const auto& [y, f] : cases) {
    for (const Extended midpoint : {0.0L, 0.3L}) {
      const auto derivatives = derivatives_at(typed_function(y).y(), midpoint);
      // The number of orders delivered may vary with the formula, but orders 0 to 6 must be there;
      // without this check an empty result would pass the loop below.
      EXPECT_GE(derivatives.size(), 7U) << y << " at " << midpoint;
      for (int order = 0; order < std::ssize(derivatives); ++order) {
        const Extended expected = taylor_coefficient(f, midpoint, order);
        // The gamma function at order + 1 is the factorial, 24 for order 4, which turns a
        // derivative into a Taylor coefficient. The absolute part of the tolerance serves
        // coefficients that are 0, the relative part large ones.
        EXPECT_NEAR(derivatives[order].value / std::tgamma(order + 1.0L), expected,
                    1e-7 + 1e-4 * std::abs(expected))
            << y << " at " << midpoint << ", order " << order;
      }
    }
  }
}

// The significant digits of a decimal text, or of the mantissa of its exponent form; the zeros
// that end a whole number only fill its places.
int digits_of(const std::string& text) {
  // Without an E the search gives npos and the whole text is kept. From 2.48016E-5 the mantissa
  // 2.48016 remains, with six digits.
  std::string mantissa = text.substr(0, text.find('E'));
  // 1200 shrinks to 12 and counts two digits. For a text of zeros alone the search gives npos,
  // adding 1 wraps it to 0, and the whole mantissa is erased, so the result below is 0.
  if (mantissa.find('.') == std::string::npos) mantissa.erase(mantissa.find_last_not_of('0') + 1);
  // Starting at the first nonzero digit skips the sign and leading zeros, so 0.00833 counts three
  // digits. Later zeros do count when there is a decimal point: 0.0150 also has three.
  const auto first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  return static_cast<int>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                        mantissa.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }));
}

// Random nested functions, drawn with a fixed seed, and their Taylor coefficients to order 10 from
// mpmath at 50 digits. Where the differentiation rules give up on the length of the texts, the
// orders come from differences, and every coefficient shown must hold to its last digit.
TEST(RealSeries, TaylorCoefficientsOfNestedFunctionsHoldToTheirLastDigit) {
  // The coefficients run from order 0 to 10 and are already divided by the factorials, so they
  // compare directly with the numbers shown in a series.
  struct Case {
    const char* y;
    Extended midpoint;
    std::array<Extended, 11> coefficients;
  };
  const Case cases[] = {
      {"exp(0.3*((cos(x^3))^2))",
       1.685L,
       {1.00154103268L, 0.365764627108L, 21.858858642L, 15.9268754983L, -299.150683807L,
        -940.751841174L, -5884.36802353L, -9964.64374075L, 110797.528999L, 557730.947131L,
        1369190.42209L}},
      {"(cos(ln(1+(1.3*x)^2)))/(1+((cos(x^3))^2-tanh((x-0.8)))^2)",
       2L,
       {-0.277188647092L, -1.3204807529L, -40.1761900606L, -97.1163061997L, 369.694548286L,
        25699.4094964L, 480620.168487L, 2696745.10333L, 5053035.79492L, -409343569.228L,
        -7212493029.78L}},
      {"((ln(1+(sin((1/(1+(x^2)^2))))^2)))/(1+((x^3))^2)",
       2L,
       {5.3080914531554e-5L, -0.000356052397914006L, 0.00126674703910544L, -0.00316680853599234L,
        0.00621889606230836L, -0.0101661502881156L, 0.0143084187412064L, -0.0176872047568253L,
        0.0193987066789929L, -0.0188976223440051L, 0.0161716245073371L}},
      {"(exp(0.3*(((tanh(x)))*((sin((x^2)))))/(1+((1/(1+(sin((x^3)))^2)))^2)))",
       0L,
       {1.0L, 0.0L, 0.0L, 0.15L, 0.0L, -0.05L, 0.01125L, -0.005L, -0.0075L, 0.150800595238095L,
        0.0005L}},
      {"(1/(1+(sin((1/(1+x^2))))^2))",
       2L,
       {0.962029186152456L, 0.0576650777872104L, -0.0500818027537036L, 0.0306491348394657L,
        -0.0131608791522761L, 0.00273666282995202L, 0.00143991067702491L, -0.00206120662043587L,
        0.00138022262891306L, -0.00060333007035323L, 0.000124934368114099L}},
      {"(exp(0.3*(cos((1/(1+((x^3)+(x-1.0))^2))))))",
       1.685L,
       {1.34964693156128L, 0.00142693163643419L, -0.00520763323697672L, 0.013626049872697L,
        -0.0285317223432214L, 0.0505691858695763L, -0.0782730797982151L, 0.107555063549842L,
        -0.131807706633119L, 0.142723181057287L, -0.131780351410304L}},
      {"(exp(0.3*(cos(((sin((x^3)))+x)))))",
       2L,
       {0.743393019367592L, 0.0252297434151633L, 2.50041972144916L, 12.9371340357078L,
        551.848683389577L, 268.63183283688L, -14499.0441838363L, -29423.175791165L,
        107537.750158575L, 438270.930331455L, -178528.268193342L}},
      {"(cos((tanh((cos((tanh(x))))))))",
       -1.3L,
       {0.840586861039127L, -0.0711549329547205L, -0.0527525458412334L, -0.0118882621655165L,
        0.0141955885669098L, 0.0167890511616184L, 0.00737892123628629L, -0.00135694521346307L,
        -0.00428791720702483L, -0.00278541528045568L, -0.000272635159268823L}},
      {"(tanh((tanh((1/(1+(x^2)^2))))))",
       3.25L,
       {0.00888317771066946L, -0.0108348755229622L, 0.00821396822299985L, -0.00494396456393946L,
        0.0025774218263132L, -0.0012119902204524L, 0.000524726236495196L, -0.000211108217181173L,
        7.89712567020401e-5L, -2.72084672585362e-5L, 8.39834280529065e-6L}},
      {"(sin(((x^2)+(x^2))))",
       -1.3L,
       {-0.236155320696897L, 5.05291966770272L, 1.24938929439792L, -25.227839971028L,
        19.5530053247289L, 31.7501100163526L, -57.8121320170913L, 12.3951684824086L,
        46.9486114598363L, -48.5070570670157L, 3.54438188173477L}},
      {"(tanh((ln(1+(x-0.7)^2))))",
       0L,
       {0.378901276357877L, -0.804702920727598L, -0.0897465577104591L, 0.578160107893653L,
        0.379914447013086L, -0.222879817681979L, -0.340994723083498L, 0.0509290576030584L,
        0.277324314098883L, 0.0538809623644036L, -0.205457797053548L}},
      {"(cos((ln(1+x^2))))",
       3.25L,
       {-0.768805272117443L, -0.359493122331616L, 0.167221422725488L, -0.0187569222319562L,
        -0.0029989736195895L, 0.00209807535003977L, -0.000660129436752446L, 0.000152132483785252L,
        -2.54691358119401e-5L, 1.62437147139852e-6L, 9.78598411734295e-7L}},
      {"(tanh((exp(0.3*(1.1*x)))))",
       0L,
       {0.761594155955765L, 0.138591532732629L, -0.0119640625591766L, -0.005255780278243L,
        0.000166486217226615L, 0.000243264237166799L, 1.80038981386645e-5L, -8.41889928446809e-6L,
        -1.7187090800618e-6L, 1.52866041934045e-7L, 8.83186581734797e-8L}},
      {"(sin((1/(1+(ln(1+(1/(1+(0.6*x)^2))^2))^2))))",
       3.25L,
       {0.840498025321254L, 0.00185585468657374L, -0.00191719294737159L, 0.00140437031475136L,
        -0.000805360215343908L, 0.000377155906708295L, -0.000145500760014279L, 4.48105582112034e-5L,
        -9.52221607505145e-6L, 1.80434485722672e-7L, 1.10839378764299e-6L}},
      {"(tanh((tanh((x-1.0)))))",
       0.5L,
       {-0.431808180595096L, 0.639808021840611L, 0.512941590916962L, 0.0660548505143143L,
        -0.284731578383455L, -0.277321904635784L, -0.0114259694711041L, 0.20385287751278L,
        0.173534501985835L, -0.0204911549133846L, -0.153491442828892L}},
      {"(((x^2))/(1+(x)^2)+(x^3))",
       2L,
       {8.8L, 12.16L, 5.912L, 1.0384L, -0.01312L, 0.002816L, 0.0003712L, -0.00086016L, 0.000613888L,
        -0.0003190784L, 0.00013248512L}},
      {"(((sin((x^2))))*((0.4*x)))/(1+((0.6*x))^2)",
       3.25L,
       {-0.245701996503497L, -0.69428084168983L, 5.20635956165187L, 5.87398688351644L,
        -16.9131688321505L, -18.9070718452225L, 18.465159053475L, 28.8874019220794L,
        -4.42258983090931L, -22.6853797058519L, -6.81355398955999L}},
      {"(cos((cos((ln(1+(1/(1+(1.1*x)^2))^2))))))",
       0.5L,
       {0.625874392974748L, -0.24020170034472L, 0.147691378632749L, 0.332371121599891L,
        -0.591351142839949L, -0.0290316357515696L, 0.886333299395367L, -0.524805530675848L,
        -0.945862938582219L, 1.31205015374106L, 0.576959422191873L}},
      {"(cos((exp(0.3*(tanh((x^2)))))))",
       1.685L,
       {0.221833332653488L, -0.0180372338235367L, 0.054857170664353L, -0.0969667657862999L,
        0.102190523089339L, -0.0468964854139452L, -0.0361527970306583L, 0.0847812718122637L,
        -0.0689390719019347L, 0.0126916351902319L, 0.0376674883881788L}},
      {"((ln(1+(x-1.5)^2))+(x-1.3))",
       1.685L,
       {0.418652353961843L, 1.3577558074887L, 0.90291297891135L, -0.330653842855954L,
        -0.347796705806906L, 0.291368058819325L, 0.137326003273284L, -0.243343569389545L,
        -0.0234107876575191L, 0.190448663082993L, -0.0432118491436789L}},
      {"(tanh((((cos(x)))/(1+(x)^2)+((1.1*x))/(1+((0.8*x))^2))))",
       1.685L,
       {0.556855173670022L, -0.238692449995311L, 0.0672175285920702L, 0.0293843416860507L,
        -0.0280591093613947L, 0.00706493382917424L, 0.00218813096238537L, -0.00250434263650655L,
        0.000690185533319444L, 0.000302791278961711L, -0.000375537223035718L}},
      {"(cos((sin(((x^3)+(x^2))))))",
       3.25L,
       {0.704926819993882L, -16.6594256276195L, 208.637843946946L, 15219.3861759515L,
        -162292.631104189L, -3239104.02977171L, 82288122.0950083L, -282474081.836848L,
        -28929962783.0432L, 311745679560.478L, 6019244380273.77L}},
      {"(1/(1+((x^2))/(1+((x^2))^2)^2))",
       -1.3L,
       {0.897943822930948L, -0.276710193114685L, -0.272273436941649L, 0.111322309334487L,
        0.641419894078824L, 0.70055345644402L, -0.0584331659330972L, -1.06329445528566L,
        -1.11454170279028L, 0.288089642454097L, 1.90511220133903L}},
      {"((tanh(((1/(1+x^2))+(1/(1+(x-0.3)^2)))))+(0.6*x))",
       0.5L,
       {1.24267458703619L, 0.487541499682271L, -0.208430156107753L, -0.115157704772972L,
        -0.0016685052005653L, 0.148376324479856L, 0.0666774635967553L, -0.0735961085932031L,
        -0.108910812567957L, 0.0093321901132838L, 0.113233907390314L}},
      {"(exp(0.3*(ln(1+(tanh(((x-1.3))/(1+((x^3))^2)))^2))))",
       -1.3L,
       {1.04967113132347L, 0.283924592819809L, 0.635324200852929L, 0.126460547236978L,
        -2.86275788322946L, -6.41941892042725L, 1.40577320926998L, 34.1930396066661L,
        59.9137339747585L, -46.3752323253274L, -366.842945209828L}},
      {"((sin((cos((exp(0.3*(x^2))))))))/(1+((tanh((tanh((0.5*x))))))^2)",
       3.25L,
       {0.138832056084345L, 28.9103896724805L, -257.625038318619L, -19416.1571542749L,
        235811.924931805L, 11935241.1464209L, -158741691.891659L, -6542397754.28508L,
        73091378329.1723L, 2816204152589.72L, -30258391547132.4L}},
      {"(tanh((exp(0.3*(x^3)))))",
       0.5L,
       {0.777181019171293L, 0.0925022743433251L, 0.178617479578689L, 0.0961563066480996L,
        -0.0523046514200234L, -0.0596035509579969L, -0.0481927042790043L, -0.028802275653078L,
        -0.00633939216386965L, 0.0116152080688911L, 0.0169534031732524L}},
      {"(1/(1+(ln(1+(1/(1+(x-1.4)^2))^2))^2))",
       2L,
       {0.842598531333121L, 0.380061487478739L, -0.169473535408894L, -0.445255437372956L,
        0.514998262440829L, 0.300770382862818L, -0.711873954133171L, -0.202194532800497L,
        0.968182719198959L, 0.0535193175712543L, -1.31851220871835L}},
      {"((ln(1+((x-0.2))*((0.7*x))^2)))*((x^2))",
       3.25L,
       {29.7917924297415L, 27.7029761659816L, 7.375340815791L, 0.29563431911247L,
        -0.0219033661237625L, 0.00315401426691337L, -0.000803652985429194L, 0.000278190188475191L,
        -0.000101531117613109L, 3.521621881947e-5L, -1.11574937761293e-5L}},
      {"(((tanh((x^2))))*(x))/(1+((1/(1+(x^2)^2)))^2)",
       1.685L,
       {1.65338040820831L, 1.14146612639723L, -0.320589380708256L, 0.432676059900138L,
        -0.301109733423841L, -0.0683684992231337L, 0.43061078456043L, -0.5316041798053L,
        0.338881038057448L, -0.0130746147015155L, -0.268263373489977L}},
      {"(1/(1+((x)*(x))*((1/(1+(x^2)^2)))^2))",
       1.685L,
       {0.966575546465908L, 0.0981127292533406L, -0.15025695430982L, 0.143310891744814L,
        -0.0664605562014104L, -0.0456832945292479L, 0.134640683307144L, -0.153836837662852L,
        0.0956416384526673L, 0.00554087225551157L, -0.0941797654025386L}},
      {"((sin(x)))*((x-1.2))",
       0L,
       {0.0L, -1.2L, 1.0L, 0.2L, -0.166666666666667L, -0.01L, 0.00833333333333333L,
        0.000238095238095238L, -0.000198412698412698L, -3.30687830687831e-6L,
        2.75573192239859e-6L}},
      {"((ln(1+(tanh(x))^2)))*((x-1.4))",
       3.25L,
       {1.27676791804949L, 0.701236842867338L, -0.00506293198965982L, 0.00135027762136278L,
        0.000341530377120112L, -0.000544188771336719L, 0.000316246134872854L,
        -0.000127386102910406L, 3.98953285140932e-5L, -9.91433362578668e-6L, 1.81676634587391e-6L}},
      {"(sin((ln(1+(tanh((cos((x^2)))))^2))))",
       -1.3L,
       {0.0139123805486792L, -0.594180893119679L, 6.16429048969315L, 6.85306403224295L,
        -62.6245504975167L, -63.3052499678241L, 583.175245498828L, 522.161985893337L,
        -5235.9050303453L, -3483.7183646313L, 45656.2169860795L}},
      {"(((sin(((0.2*x)+x))))*(((tanh((x-0.4))))/(1+(((x^2)+(x^3)))^2)))*((exp(0.3*(cos((x^3))))))",
       3.25L,
       {-0.000253006923875548L, 0.000653299731286585L, -0.0374567080343648L, -0.0193912452779553L,
        0.539431636225677L, -9.43351973882617L, 210.527756800457L, 569.04195548421L,
        -5368.40418083063L, 55197.0234925301L, -685920.677715886L}},
      {"(cos((ln(1+(cos(x))^2))))",
       0L,
       {0.769238901363972L, 0.0L, 0.319480638156817L, 0.0L, -0.122778249183565L, 0.0L,
        -0.00971012985088309L, 0.0L, 0.0104623101479854L, 0.0L, 0.00143978738830426L}},
      {"(ln(1+((x)*((x^3)))*((ln(1+x^2)))^2))",
       2L,
       {3.748200787105L, 2.92359376204557L, -0.77196417159551L, 0.168208907106548L,
        0.0549651037740691L, -0.132493870317746L, 0.142589923487817L, -0.120218030194563L,
        0.0845962749228911L, -0.047396155815475L, 0.0155437438260587L}},
      {"((1/(1+(sin((cos((1.0*x)))))^2)))*(((0.9*x))*((x-1.3)))",
       0L,
       {0.0L, -0.684982265681866L, 0.526909435139897L, -0.18232606542033L, 0.1402508195541L,
        -0.0750584947237939L, 0.0577373036336876L, 0.00979497438572012L, -0.00753459568132317L,
        0.00487231029019502L, -0.00374793099245771L}},
  };
  int shown = 0;
  int left_out = 0;
  for (const Case& c : cases) {
    const auto derivatives = derivatives_at(typed_function(c.y).y(), c.midpoint);
    Extended factorial = 1;
    // At the top of each pass factorial equals order!, running 1, 1, 2, 6. The step multiplies by
    // the order after it has been raised, and it also runs after a continue, so skipped orders
    // keep the two in step.
    for (int order = 0; order <= 10; factorial *= ++order) {
      if (order >= std::ssize(derivatives)) {
        ++left_out;
        continue;
      }
      const TaylorDerivative& d = derivatives[order];
      // The error estimate is divided by the same factorial as the value, so that it remains the
      // error of the coefficient and not of the derivative.
      const auto text = coefficient_text(d.value / factorial, d.error / factorial);
      if (!text) {
        // A coefficient without a text ends the case, and the orders from here to 10 count as left
        // out: at order 8 that is 3. Each case thus adds exactly 11 to the two counters together.
        left_out += 11 - order;
        break;
      }
      ++shown;
      const Extended expected = c.coefficients[order];
      // The value is read back from the text, so the comparison covers the digits that are shown
      // and not the more precise number behind them.
      const Extended value = number_text_value(*text);
      const int digits = digits_of(*text);
      // One unit of the last digit; a fraction such as 1/6 is exact.
      const Extended unit = *text == "0"        ? 1e-8L
                            : parse_real(*text) ? std::abs(value) * std::pow(10.0L, 1 - digits)
                                                : 1e-9L;
      EXPECT_NEAR(value, expected, unit + 1e-12L)
          << c.y << " at " << c.midpoint << ", order " << order << ": " << *text;
    }
  }
  std::cout << shown << " coefficients shown, " << left_out << " left out\n";
  // Leaving coefficients out is permitted, so the accuracy checks alone would pass if none were
  // shown. This floor keeps that from happening.
  EXPECT_GE(shown, 300);
}

TEST(RealSeries, TaylorTexts) {
  // The derivatives of x^3 at -1 are -1, 3, -6 and 6; divided by the factorials they give -1, 3,
  // -3 and 1. A factor of 1 is not written, and the minus sign of the midpoint turns into x+1.
  EXPECT_EQ(taylor_text("x^3", -1), "-1+3*(x+1)-3*(x+1)^2+(x+1)^3");
  EXPECT_EQ(taylor_text("x^2", 0.5), "1/4+(x-1/2)+(x-1/2)^2");
  EXPECT_EQ(taylor_text("0.3339*x", 0), "0.3339*x");
  EXPECT_EQ(taylor_text("x", 12345.6789L), "12345.6789+(x-12345.6789)");
  // Far from 0 the derivatives cancel more digits than the plain evaluation lets pass.
  EXPECT_EQ(taylor_text("((x)*(1.3*x))/(1+(x+(x-1.3))^2)", 12345.6789L),
            "0.32503-2.7723E-9*(x-12345.6789)");
  EXPECT_EQ(taylor_text("ent(x)", 0.5), "0");
  // Only the beginning is fixed. It shows both forms of a coefficient: 1/6 stays a fraction, while
  // 1/120 is written as a rounded decimal.
  EXPECT_THAT(taylor_text("sin(x)", 0), StartsWith("x-1/6*x^3+0.00833*x^5-"));
  // The coefficient is 1/8! = 2.48016E-5, and either the plain decimal or the exponent form is
  // accepted.
  EXPECT_THAT(taylor_text("exp(x)", 0),
              testing::ContainsRegex(R"(248016\*x\^8|2\.48016E-5\*x\^8)"));
  // At 0 the logarithm has no value, the square root has no finite slope and the absolute value
  // has a corner, so none of them has a Taylor polynomial there.
  for (const char* y : {"ln(x)", "sqrt(x)", "abs(x)"}) EXPECT_EQ(taylor_text(y, 0), "none") << y;
}

TEST(RealSeries, ATextThatRunsOutOfRoomEndsWithAWholeTerm) {
  // The large factor and the long midpoint make each term take many characters, so the text fills
  // up before the terms become negligible.
  const RealFunction f = typed_function("1E20*exp(x/1000)").y();
  const SeriesText series = taylor_polynomial(f, -1234.56789L).value();
  EXPECT_LE(series.text().size(), 255U);
  // The lower bound catches a series that stops early although another term would still have
  // fitted.
  EXPECT_GT(series.text().size(), 225U);
  // The text has to end in a closing bracket and a complete power, so a term cut in its middle
  // fails.
  EXPECT_THAT(series.text(), testing::ContainsRegex(R"(\)\^[0-9]+$)"));
  // The values are near 3.7E19, so their ratio is checked instead of their difference. The point
  // lies about 235 from the midpoint, where the exponent x/1000 has moved by only 0.235 and few
  // terms suffice.
  EXPECT_NEAR(*RealFunction{series.compiled()}(-1000) / *f(-1000), 1, 1e-3);
}

TEST(RealSeries, TheSawtoothHasSineTermsOnly) {
  const FourierSeries series = fourier_series(typed_function("x").y(), -1, 1);
  // The sine coefficients of x on this interval are 2/(πk) with alternating signs, which gives
  // 0.63662, 0.31831 and 0.21221. The cosine terms vanish because x is odd, and they must not
  // appear even as rounding residue.
  EXPECT_THAT(to_utf8(series.sum.text()),
              StartsWith("0.63662*sin(π*x)-0.31831*sin(2*π*x)+0.21221*sin(3*π*x)-"));
  EXPECT_FALSE(contains(series.sum.text(), "cos"));
}

// The first frequency, 2/(b-a), shows as √2, 1/√2, π/2, 2/3 and a plain decimal.
TEST(RealSeries, ATrigonometricPolynomialIsItsOwnFourierSeries) {
  for (const Extended frequency :
       {std::sqrt(2.0L), std::sqrt(0.5L), PI / 2, 2 / 3.0L, 1 / 350.0L}) {
    // The p in the formula below takes its value from this variable, so it is assigned afresh for
    // each frequency before the function is built and sampled.
    FormulaVariables['P'] = frequency * PI;
    const RealFunction f = typed_function("1.5+2*cos(p*x)-sin(3*p*x)/4").y();
    // The interval is exactly one period of cos(p*x), since 2π/(frequency*π) = 2/frequency. It
    // starts at 1 and not at 0, so a series that measured its phase from the left end without
    // allowing for it would fail.
    const FourierSeries series = fourier_series(f, 1, 1 + 2 / frequency);
    ASSERT_EQ(series.harmonics, 10);
    // Dividing by the frequency puts the test points at the same phases for every period length:
    // 0.1 always means p*x = 0.1π. Points outside the interval are valid too, because the function
    // is periodic.
    for (const Extended part : {0.1L, 0.77L, 1.9L}) {
      EXPECT_NEAR(*RealFunction{series.sum.compiled()}(part / frequency), *f(part / frequency),
                  2e-3)
          << to_utf8(series.sum.text());
    }
  }
}

// x^2 = (a+t)^2 on [a, a+L]: the coefficients of t and t^2 are known, and far from 0 the constant
// is a million times the waves.
TEST(RealSeries, FarFromZeroLargeValuesGiveTheirPartialSum) {
  const Real6 a = 1e6L;
  const Real6 b = a + 2.3L;
  // The length comes from the stored ends and not from the literal 2.3, so any rounding in them
  // enters the expected sum as well.
  const Extended length = b - a;
  const FourierSeries series = fourier_series(typed_function("x^2").y(), a, b);
  ASSERT_GE(series.harmonics, 2) << to_utf8(series.sum.text());
  const auto partial_sum = [&](Extended t) {
    // This is the mean of (a+t)^2 over the interval, a^2 + aL + L^2/3.
    Extended sum = Extended(a) * a + a * length + length * length / 3;
    for (int k = 1; k <= series.harmonics; ++k) {
      const Extended angle = 2 * PI * k * t / length;
      // The t^2 part gives the cosine and a share of the sine; the 2at part gives the rest of the
      // sine. For k = 1 the sine has an amplitude of about 1.46 million and the cosine only about
      // 0.54.
      sum += length * length / (PI * PI * k * k) * std::cos(angle) -
             (2 * a + length) * length / (PI * k) * std::sin(angle);
    }
    return sum;
  };
  for (Extended t = 0.05L; t < length; t += 0.25L) {
    // The reference is the sum with the same number of harmonics and not x^2 itself, from which a
    // short series still differs widely. The tolerance is 1e-8 of the constant, yet under one
    // percent of the first sine wave.
    EXPECT_NEAR(*RealFunction{series.sum.compiled()}(a + t), partial_sum(t), 1e4)
        << to_utf8(series.sum.text()) << " at " << t;
  }
}

// The text stops at whole harmonics: a cosine without its sine is no partial sum.
TEST(RealSeries, ASeriesEndsWithAWholeHarmonic) {
  struct Case {
    const char* y;
    Extended a, b;
  };
  // Far from 0 the frequencies take many digits, and a harmonic many characters.
  for (const auto& [y, a, b] :
       {Case{"1/(2+sin(3*x))", 1e4L, 1e4L + 3.3L}, Case{"x^3-2*x", 123.4L, 125.1L},
        Case{"x^2", 0.3L, 1.6L}, Case{"exp(-x)*(1+x^2)", -55.5L, -51.3L}}) {
    const FourierSeries series = fourier_series(typed_function(y).y(), a, b);
    const std::string text = to_utf8(series.sum.text());
    // Counts the occurrences of a wave's name, moving on by one character after each hit.
    const auto count = [&](std::string_view wave) {
      int n = 0;
      for (auto at = text.find(wave); at != std::string::npos; at = text.find(wave, at + 1)) ++n;
      return n;
    };
    EXPECT_GT(text.size(), 200U) << y;
    // Equal counts prove whole harmonics only if neither coefficient of a harmonic vanishes. A
    // function such as the sawtooth on -1 to 1, which has no cosines, would not suit this list.
    EXPECT_EQ(count("cos("), series.harmonics) << text;
    EXPECT_EQ(count("sin("), series.harmonics) << text;
  }
}

// Far from 0 a rounded frequency would put the waves out of phase by the end of the interval.
TEST(RealSeries, FarFromZeroTheSeriesStaysInPhase) {
  for (const Extended start : {1e4L, 1e6L}) {
    const Real6 a = start;
    const Real6 b = start + 2.3L;
    // Taking p from the stored ends makes the interval one full period, so the function consists
    // of the first two harmonics alone. At 1e6 the phase p*x is about 2.7 million radians, and a
    // relative error of 1e-6 in p would shift it by 2.7 radians.
    FormulaVariables['P'] = 2 * PI / (b - a);
    const RealFunction f = typed_function("cos(p*x)-sin(2*p*x)/2").y();
    const FourierSeries series = fourier_series(f, a, b);
    // The second harmonic carries the sine term of the function; with fewer harmonics the
    // comparison below could not hold.
    ASSERT_GE(series.harmonics, 2);
    for (Extended x = a; x <= b; x += 0.1L) {
      EXPECT_NEAR(*RealFunction{series.sum.compiled()}(x), *f(x), 1e-3)
          << to_utf8(series.sum.text()) << " at " << x;
    }
  }
}

}  // namespace
}  // namespace orvalto::real
