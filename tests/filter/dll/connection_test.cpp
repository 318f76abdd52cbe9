// Pins, media types, allocators and reconnection.
#include <gtest/gtest.h>

#include <atomic>

#include "filter/dll/test_graph.h"

namespace lumaveil::test {
namespace {

// Counts its references and is never freed, so that a Release too many shows as a count and not as a crash.
struct Counted final : IUnknown {
  // A null `ppv` is refused before anything is written. An unknown interface leaves null behind
  // and takes no reference, so only a successful call adds to the count.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = riid == IID_IUnknown ? this : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  STDMETHODIMP_(ULONG) Release() override { return --references; }

  // Starts at zero, not one: whoever first stores a pointer to it must call AddRef itself, and the
  // count is back at zero once every holder has let go.
  std::atomic<LONG> references = 0;
};

TEST(Pins, AreEnumeratedAndFoundByName) {
  TestGraph graph;
  ComPtr<IEnumPins> pins, copy;
  ASSERT_EQ(graph.filter->EnumPins(pins.Put()), S_OK);
  EXPECT_EQ(pins->Skip(1), S_OK);
  // The clone takes over the position, which is past the input, and then moves on its own.
  // Skipping 2 with one pin left therefore fails on the original without moving the copy.
  ASSERT_EQ(pins->Clone(copy.Put()), S_OK);
  EXPECT_EQ(pins->Skip(2), S_FALSE);

  ComPtr<IPin> pin;
  ULONG fetched = 0;
  // `pin` has room for one pointer only. That is enough for a request of two because the clone
  // stands at the last pin.
  EXPECT_EQ(copy->Next(2, pin.Put(), &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(pin.Get(), graph.output.Get());
  copy->Reset();
  EXPECT_EQ(copy->Next(1, pin.Put(), nullptr), S_OK);
  EXPECT_EQ(pin.Get(), graph.input.Get());

  LPWSTR id = nullptr;
  ASSERT_EQ(graph.output->QueryId(&id), S_OK);
  EXPECT_STREQ(id, L"Output");
  EXPECT_EQ(graph.filter->FindPin(id, pin.Put()), S_OK);
  EXPECT_EQ(pin.Get(), graph.output.Get());
  CoTaskMemFree(id);
  // A name has to match as a whole: the beginning of "Output" finds nothing.
  EXPECT_EQ(graph.filter->FindPin(L"Out", pin.Put()), VFW_E_NOT_FOUND);
}

TEST(Connection, BothPinsTakeOnlyRgb24VideoInfo) {
  void (*const kFlaws[])(CMediaType&) = {
      [](CMediaType& type) { type.majortype = MEDIATYPE_Audio; },
      [](CMediaType& type) { type.subtype = MEDIASUBTYPE_RGB32; },
      [](CMediaType& type) { type.formattype = FORMAT_VideoInfo2; },
      [](CMediaType& type) { --type.cbFormat; },
      [](CMediaType& type) { CoTaskMemFree(std::exchange(type.pbFormat, nullptr)); },
      [](CMediaType& type) { BitmapOf(type).biBitCount = 32; },
  };
  TestGraph unconnected, connected;
  // The output is tested on a graph whose input is connected, since without an input it would
  // refuse even a good type.
  ASSERT_EQ(connected.ConnectInput(Rgb24Type(8, 4)), S_OK);
  for (const auto flaw : kFlaws) {
    // Made afresh for each flaw, so that exactly one thing is wrong with it.
    CMediaType type = Rgb24Type(8, 4);
    flaw(type);
    EXPECT_EQ(unconnected.ConnectInput(type), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(connected.ConnectOutput(&type), VFW_E_TYPE_NOT_ACCEPTED);
  }
}

TEST(Connection, TheOutputProposesTheInputsTypeAndInsistsOnItsHeight) {
  TestGraph graph;
  ComPtr<IEnumMediaTypes> types;
  AM_MEDIA_TYPE* proposed[2] = {};
  ULONG fetched = 0;
  ASSERT_EQ(graph.output->EnumMediaTypes(types.Put()), S_OK);
  EXPECT_EQ(types->Next(1, proposed, nullptr), S_FALSE);
  EXPECT_TRUE(FAILED(graph.ConnectOutput()));

  ASSERT_EQ(graph.ConnectInput(Rgb24Type(8, 4)), S_OK);
  // The same enumerator, made while the input was unconnected and already run to its end, now has
  // to offer the input's type. Two are asked for and one is given, hence S_FALSE.
  EXPECT_EQ(types->Next(2, proposed, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(CMediaType(*MediaTypePtr(proposed[0])), Rgb24Type(8, 4));

  // Against an input of 8 x 4, another width passes, but the height must match in its sign too: -4
  // would turn the rows upside down.
  const auto answer = [&](const CMediaType& type) { return graph.output->QueryAccept(&type); };
  EXPECT_EQ(answer(Rgb24Type(16, 4)), S_OK);
  EXPECT_EQ(answer(Rgb24Type(8, -4)), S_FALSE);
  EXPECT_EQ(answer(Rgb24Type(8, 5)), S_FALSE);

  // With only its subtype set, this type is a filter on what the pins propose and not itself an
  // offer. YUY2 rules out the input's RGB24, so the search ends with no type left.
  CMediaType partial;
  partial.subtype = MEDIASUBTYPE_YUY2;
  EXPECT_EQ(graph.ConnectOutput(&partial), VFW_E_NO_ACCEPTABLE_TYPES);
  partial.subtype = MEDIASUBTYPE_RGB24;
  EXPECT_EQ(graph.ConnectOutput(&partial), S_OK);
}

// The output offers the input's type, then the sink's own. If neither connects, it reports a failure that
// says more than that no type would do; if the sink's connects, success, even after the input's type failed
// for a reason of its own.
TEST(Connection, TheOutputFallsBackOnTheSinksTypesAndReportsTheAttemptThatCounts) {
  struct Case {
    std::optional<CMediaType> own;  // A type that the sink proposes.
    // Needs `own`, which the sink's check dereferences.
    bool takesOnlyItsOwn;           // Else it takes any.
    bool lacksMemoryForTheInputsType;
    HRESULT result;
  };
  const Case cases[] = {
      {Rgb24Type(16, 4), true, false, S_OK},
      {Rgb24Type(8, 5), true, false, VFW_E_NO_ACCEPTABLE_TYPES},  // The output insists on the input's height.
      {std::nullopt, false, true, E_OUTOFMEMORY},
      {Rgb24Type(16, 4), false, true, S_OK},
  };
  const CMediaType input = Rgb24Type(8, 4);
  for (const Case& c : cases) {
    TestGraph graph;
    ASSERT_EQ(graph.ConnectInput(input), S_OK);
    if (c.own) graph.sink.offers = {*c.own};
    if (c.takesOnlyItsOwn) graph.sink.accepts = [&](const CMediaType& type) { return type == *c.own; };
    if (c.lacksMemoryForTheInputsType) {
      // Refuses for the input's type alone, so that in the last case the sink's own 16 x 4 still
      // gets its allocator.
      graph.sink.allocatorRefusal = [&](const CMediaType& type) {
        return type == input ? E_OUTOFMEMORY : S_OK;
      };
    }
    EXPECT_EQ(graph.ConnectOutput(), c.result) << "case " << &c - cases;
    ASSERT_EQ(graph.sink.IsConnected(), c.result == S_OK);
    if (c.result == S_OK) {
      EXPECT_EQ(graph.sink.CopyMediaType(), *c.own);
    }
  }
}

// A host's type may carry an object, which each copy holds while it lives.
TEST(Connection, EachCopyOfATypeHoldsTheObjectThatItCarries) {
  // Declared outside the block, so that it outlives everything that may still release it there.
  Counted carried;
  {
    TestGraph graph;
    CMediaType type = Rgb24Type(8, 4);
    type.pUnk = &carried;
    carried.AddRef();  // The reference of `type`, which it releases.
    ASSERT_EQ(graph.ConnectInput(type), S_OK);
    ASSERT_EQ(graph.ConnectOutput(), S_OK);
    EXPECT_GE(carried.references.load(), 3) << "ours, and those of the input's type and the output's";

    // As a host would take and free them.
    for (const ComPtr<IPin>& pin : {graph.input, graph.output}) {
      // A plain struct frees nothing by itself, so the format block and the object's reference are
      // given back by hand. Had the pin copied the pointer without AddRef, this Release would push
      // the final count below zero.
      AM_MEDIA_TYPE current{};
      ASSERT_EQ(pin->ConnectionMediaType(&current), S_OK);
      EXPECT_EQ(current.pUnk, &carried);
      CoTaskMemFree(current.pbFormat);
      if (current.pUnk) current.pUnk->Release();
    }
    ComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* proposed = nullptr;
    ASSERT_EQ(graph.output->EnumMediaTypes(types.Put()), S_OK);
    ASSERT_EQ(types->Next(1, &proposed, nullptr), S_OK);
    DeleteMediaType{}(proposed);
  }
  // Above zero, some copy kept its reference; below zero, one was released that had never been
  // taken.
  EXPECT_EQ(carried.references.load(), 0);
}

TEST(Connection, ATypeWithoutASampleSizeGetsBuffersForPaddedRows) {
  for (const bool sinkOffersAllocator : {true, false}) {
    TestGraph graph;
    graph.sink.offersAllocator = sinkOffersAllocator;
    // A row of 322 pixels takes 966 bytes, padded to 968 for a multiple of 4, so two rows need
    // 1936.
    CMediaType type = Rgb24Type(322, 2);
    type.bFixedSizeSamples = FALSE;
    graph.Start(type);
    EXPECT_EQ(graph.sink.agreed.cBuffers, 1);
    EXPECT_EQ(graph.sink.agreed.cbBuffer, 1936);
    EXPECT_EQ(graph.Process(Bytes(1936, 7)), Bytes(1936, 7));
  }
}

TEST(Connection, TheUpstreamPinNeedNotAnnounceAnAllocator) {
  TestGraph graph, elsewhere(1, 1);
  const CMediaType type = Rgb24Type(1, 1);
  // Calling the input directly leaves the source's own pin unaware of the connection, so it never
  // agrees on an allocator. The sample has to come from the second graph.
  ASSERT_EQ(graph.input->ReceiveConnection(&graph.source, &type), S_OK);
  ASSERT_EQ(graph.ConnectOutput(), S_OK);
  graph.Run();

  ComPtr<IMediaSample> sample;
  ASSERT_EQ(elsewhere.source.GetDeliveryBuffer(sample.Put(), nullptr, nullptr, 0), S_OK);
  // One pixel of 3 bytes, padded to a row of 4.
  sample->SetActualDataLength(4);
  EXPECT_EQ(graph.input.As<IMemInputPin>()->Receive(sample.Get()), S_OK);
  EXPECT_EQ(graph.sink.samples.size(), 1u);
  graph.Stop();
  EXPECT_EQ(graph.input->Disconnect(), S_OK);
}

TEST(Connection, TheOutputFollowsANewInputIfTheSinkAgrees) {
  TestGraph graph(4, 2);
  EXPECT_EQ(graph.input->Disconnect(), VFW_E_NOT_STOPPED);
  // The frames grow from 24 bytes to 240 and then 3600, so buffers sized for the type before would
  // be too small.
  for (const CMediaType& type : {Rgb24Type(40, 2), Rgb24Type(40, -30)}) {
    graph.Start(type);
    EXPECT_EQ(graph.sink.CopyMediaType(), type);
    EXPECT_EQ(graph.Process(Bytes(type.lSampleSize, 7)), Bytes(type.lSampleSize, 7));
  }

  graph.Stop();
  EXPECT_EQ(graph.ConnectInput(Rgb24Type(4, 2)), VFW_E_ALREADY_CONNECTED);
  // Each pin keeps its own record of the connection, so both ends have to be disconnected.
  graph.source.Disconnect();
  graph.input->Disconnect();
  // The sink now takes only the type that it already has. The new input must be refused at once,
  // and the output's connection must survive the refusal.
  graph.sink.accepts = [](const CMediaType& type) { return type == Rgb24Type(40, -30); };
  EXPECT_EQ(graph.ConnectInput(Rgb24Type(4, 2)), VFW_E_TYPE_NOT_ACCEPTED);
  EXPECT_TRUE(graph.sink.IsConnected());
}

}  // namespace
}  // namespace lumaveil::test
