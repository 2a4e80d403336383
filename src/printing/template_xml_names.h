/*
 * Compile-time Latin-1 constants for the element names, attribute names and fixed attribute values
 * of the template XML. Because each is inline constexpr, every translation unit that includes the
 * header shares one definition. QLatin1String can be compared directly with QString, so the
 * strings are not converted first.
 */
#pragma once

#include <QLatin1String>

// Element and attribute names of the template file, shared by its reader and writer.
namespace report::xml {

// Element names of the report and its page and band sections.
inline constexpr QLatin1String report("report");
inline constexpr QLatin1String page("page");
inline constexpr QLatin1String title("title");
inline constexpr QLatin1String pageHeader("pageHeader");
inline constexpr QLatin1String data("data");
inline constexpr QLatin1String header("header");
inline constexpr QLatin1String footer("footer");
inline constexpr QLatin1String summary("summary");
inline constexpr QLatin1String pageFooter("pageFooter");

// Element names of the printable item kinds.
inline constexpr QLatin1String text("text");
inline constexpr QLatin1String line("line");
inline constexpr QLatin1String rect("rect");
inline constexpr QLatin1String picture("picture");
inline constexpr QLatin1String barcode("barcode");

// Attribute names for the report and its page, followed by the two orientation values.
inline constexpr QLatin1String version("version");
inline constexpr QLatin1String name("name");
inline constexpr QLatin1String width("width");
inline constexpr QLatin1String height("height");
inline constexpr QLatin1String orientation("orientation");
inline constexpr QLatin1String portrait("portrait");
inline constexpr QLatin1String landscape("landscape");
inline constexpr QLatin1String marginLeft("marginLeft");
inline constexpr QLatin1String marginTop("marginTop");
inline constexpr QLatin1String marginRight("marginRight");
inline constexpr QLatin1String marginBottom("marginBottom");

// Attribute names that tie a section to a dataset.
inline constexpr QLatin1String dataset("dataset");
inline constexpr QLatin1String repeatHeader("repeatHeader");
inline constexpr QLatin1String masterField("masterField");
inline constexpr QLatin1String detailField("detailField");

// Position and edge names, plus the x1/y1 and x2/y2 endpoint attributes. A constant is reused
// wherever its spelling is needed, so left or center serves as one string in every role.
inline constexpr QLatin1String left("left");
inline constexpr QLatin1String top("top");
inline constexpr QLatin1String right("right");
inline constexpr QLatin1String bottom("bottom");
inline constexpr QLatin1String center("center");
inline constexpr QLatin1String x1("x1");
inline constexpr QLatin1String y1("y1");
inline constexpr QLatin1String x2("x2");
inline constexpr QLatin1String y2("y2");

// Attribute names for font, colour, alignment, framing, fill and value formatting.
inline constexpr QLatin1String font("font");
inline constexpr QLatin1String size("size");
inline constexpr QLatin1String bold("bold");
inline constexpr QLatin1String italic("italic");
inline constexpr QLatin1String underline("underline");
inline constexpr QLatin1String color("color");
inline constexpr QLatin1String align("align");
inline constexpr QLatin1String valign("valign");
inline constexpr QLatin1String wordWrap("wordWrap");
inline constexpr QLatin1String canGrow("canGrow");
inline constexpr QLatin1String stretch("stretch");
inline constexpr QLatin1String frame("frame");
inline constexpr QLatin1String frameWidth("frameWidth");
inline constexpr QLatin1String frameColor("frameColor");
inline constexpr QLatin1String fill("fill");
inline constexpr QLatin1String numberFormat("numberFormat");
inline constexpr QLatin1String dateFormat("dateFormat");
inline constexpr QLatin1String timeFormat("timeFormat");
inline constexpr QLatin1String dateTimeFormat("dateTimeFormat");
inline constexpr QLatin1String lineWidth("lineWidth");
inline constexpr QLatin1String lineColor("lineColor");
inline constexpr QLatin1String keepAspect("keepAspect");
inline constexpr QLatin1String type("type");
inline constexpr QLatin1String showText("showText");

// Values of the barcode type attribute.
inline constexpr QLatin1String code128("code128");
inline constexpr QLatin1String qr("qr");
inline constexpr QLatin1String ean("ean");

// Spellings used for boolean attributes. They are named trueValue and falseValue because true and
// false are C++ keywords.
inline constexpr QLatin1String trueValue("true");
inline constexpr QLatin1String falseValue("false");

} // namespace report::xml
