// The DLL as a COM server: registration, identity, lifetime and aggregation.
#include <gtest/gtest.h>
#include <olectl.h>
#include <process.h>

#include "filter/dll/test_graph.h"
#include "lumaveil_filter.h"

namespace lumaveil::test {
namespace {

// Exercises the COM server from outside, mostly through its exported functions and its class
// factory, and through regsvr32 for registration. Small helpers turn each outside effect into a
// value that a test can compare: a reference count, a registry string, an exit code, or whether
// the filter mapper lists the filter. The unload checks read a state that the whole process
// shares, so an object that one test leaves alive would make a later one fail.
HRESULT CanUnload() { return DllExport<decltype(DllCanUnloadNow)>("DllCanUnloadNow")(); }

// Release returns the count that is left, so the pair gives the count as it was before the call
// and leaves it unchanged.
ULONG ReferencesTo(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// By the DLL's wide path: the code page may have no letter for some in a folder's name.
intptr_t Regsvr32(const wchar_t* options) {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(Dll(), path, MAX_PATH);
  // Spawning joins the arguments with spaces: "/s /u" arrives as two options, while the path needs
  // its quotes or a space in it would split it. Waiting makes the result regsvr32's exit code, 0
  // on success.
  return _wspawnlp(_P_WAIT, L"regsvr32", L"regsvr32", options, (L'"' + std::wstring(path) + L'"').c_str(),
                   nullptr);
}

std::string ThreadingModel() {
  // If the key or value is missing, this stays empty, which is how the test sees that
  // unregistering removed it.
  char model[32] = "";
  DWORD bytes = sizeof model;
  RegGetValueA(HKEY_CLASSES_ROOT, "CLSID\\{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}\\InprocServer32",
               "ThreadingModel", RRF_RT_REG_SZ, nullptr, model, &bytes);
  return model;
}

// Among the filters with a video input and a video output.
bool MapperOffersTheFilter(DWORD leastMerit) {
  ComPtr<IFilterMapper2> mapper;
  Require(mapper.Create(CLSID_FilterMapper2), "creating the mapper");
  const GUID video[] = {MEDIATYPE_Video, GUID_NULL};
  ComPtr<IEnumMoniker> found;
  Require(mapper->EnumMatchingFilters(found.Put(), 0, FALSE, leastMerit, TRUE, 1, video, nullptr, nullptr,
                                      FALSE, TRUE, 1, video, nullptr, nullptr),
          "asking the mapper");
  for (ComPtr<IMoniker> moniker; found->Next(1, moniker.Put(), nullptr) == S_OK;) {
    ComPtr<IPropertyBag> properties;
    Require(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, properties.PutVoid()), "binding");
    VARIANT name{};
    // The string may be read only after Read succeeded, and must be compared before VariantClear
    // frees it.
    const bool ours = properties->Read(L"FriendlyName", &name, nullptr) == S_OK &&
                      std::wstring_view(name.bstrVal) == L"Zelquora Lumaveil";
    VariantClear(&name);
    if (ours) return true;
  }
  return false;
}

TEST(Module, RegistersAndUnregisters) {
  ASSERT_EQ(Regsvr32(L"/s"), 0);
  EXPECT_EQ(ThreadingModel(), "Both");
  EXPECT_EQ(ComPtr<IBaseFilter>().Create(CLSID_Lumaveil), S_OK);
  // Made while the class is registered and kept, so that Register can still be called on it after
  // the class is unregistered.
  const auto setup = CreateFilter().As<IAMovieSetup>(IID_IAMovieSetup);
  EXPECT_EQ(setup->Unregister(), S_FALSE) << "only the exports register anything";
  EXPECT_TRUE(MapperOffersTheFilter(MERIT_DO_NOT_USE));
  // The mapper lists filters of at least the given merit, so being found at MERIT_DO_NOT_USE but
  // not one above pins the merit to exactly that value.
  EXPECT_FALSE(MapperOffersTheFilter(MERIT_DO_NOT_USE + 1));

  ASSERT_EQ(Regsvr32(L"/s /u"), 0);
  EXPECT_EQ(setup->Register(), S_FALSE);
  EXPECT_EQ(ThreadingModel(), "");
  EXPECT_FALSE(MapperOffersTheFilter(MERIT_DO_NOT_USE));
  EXPECT_EQ(DllExport<decltype(DllUnregisterServer)>("DllUnregisterServer")(), S_OK);
}

TEST(Module, StaysLoadedWhileAnythingOfItIsInUse) {
  // Declared outside the block so that the enumerator outlives the graph and is alone in keeping
  // the DLL loaded.
  ComPtr<IEnumMediaTypes> last;
  {
    TestGraph graph(4, 2);
    graph.Process(Bytes(24));
    EXPECT_TRUE(graph.output.As<IMediaSeeking>());
    graph.output->EnumMediaTypes(last.Put());
  }
  EXPECT_EQ(CanUnload(), S_FALSE);
  last = nullptr;
  EXPECT_EQ(CanUnload(), S_OK);

  FilterFactory()->LockServer(TRUE);
  EXPECT_EQ(CanUnload(), S_FALSE);
  FilterFactory()->LockServer(FALSE);
  EXPECT_EQ(CanUnload(), S_OK);
}

TEST(Module, RefusesOtherClassesAndInterfaces) {
  // Starts as a non-null pointer, so that finding null later proves that the refusing call cleared
  // it.
  void* object = &object;
  auto& getClassObject = DllExport<decltype(DllGetClassObject)>("DllGetClassObject");
  EXPECT_EQ(getClassObject(CLSID_FilterGraph, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(FilterFactory()->CreateInstance(nullptr, IID_IPin, &object), E_NOINTERFACE);
  EXPECT_EQ(CreateFilter()->QueryInterface(IID_IZQEffects45, nullptr), E_POINTER);
  EXPECT_EQ(CanUnload(), S_OK);
}

TEST(Module, EveryFaceLeadsToEveryOther) {
  const auto filter = CreateFilter();
  const IID faces[] = {IID_IUnknown,          IID_IBaseFilter,   IID_IMediaFilter,
                       IID_IPersist,          IID_IAMovieSetup,  IID_IZQEffects45,
                       IID_IZQMotDetConfig45, IID_IZQEffectsPro, IID_IZQChromaKey};
  for (const IID& from : faces) {
    ASSERT_TRUE(filter.As<IUnknown>(from));
    for (const IID& to : faces) {
      // COM demands this sameness only of IUnknown; here it is asked of all the faces, by
      // whichever one the query goes.
      EXPECT_EQ(filter.As<IUnknown>(from).As<IUnknown>(to).Get(), filter.As<IUnknown>(to).Get());
    }
  }
  CLSID clsid;
  EXPECT_EQ(filter->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_Lumaveil);
}

TEST(Module, AFilterHandsOutItsGraphAndItsClockWithAReference) {
  TestGraph graph;
  FILTER_INFO info{};
  const ULONG graphReferences = ReferencesTo(graph.graph.Get());
  ASSERT_EQ(graph.filter->QueryFilterInfo(&info), S_OK);
  EXPECT_STREQ(info.achName, L"Lumaveil");
  ASSERT_EQ(info.pGraph, graph.graph.Get());
  // Back at the earlier count only if QueryFilterInfo added exactly one reference.
  EXPECT_EQ(info.pGraph->Release(), graphReferences);

  ComPtr<IReferenceClock> clock;
  Require(clock.Create(CLSID_SystemClock), "creating a clock");
  IReferenceClock* answer = nullptr;
  graph.filter->SetSyncSource(clock.Get());
  ASSERT_EQ(graph.filter->GetSyncSource(&answer), S_OK);
  ASSERT_EQ(answer, clock.Get());
  EXPECT_EQ(answer->Release(), 2u) << "ours and the filter's should be left";
}

// The name lives in an array of MAX_FILTER_NAME characters, whose last must stay its terminator.
TEST(Module, AFilterKeepsOfItsNameWhatFitsBeforeItsTerminator) {
  const auto filter = CreateFilter();
  // With room for 128 characters, 127 fit whole, while 128 and 300 are both cut to 127. Length 0
  // stands for a null name, which must read back as empty.
  for (const size_t length : {0, 8, MAX_FILTER_NAME - 1, MAX_FILTER_NAME, 300}) {
    std::wstring name(length, L'n');
    ASSERT_EQ(filter->JoinFilterGraph(nullptr, length == 0 ? nullptr : name.c_str()), S_OK);
    FILTER_INFO info{};
    ASSERT_EQ(filter->QueryFilterInfo(&info), S_OK);
    name.resize(std::min<size_t>(length, MAX_FILTER_NAME - 1));
    // The bounded length keeps a missing terminator from being read past: it would give 128
    // characters and fail the comparison.
    EXPECT_EQ(std::wstring(info.achName, wcsnlen(info.achName, MAX_FILTER_NAME)), name) << length;
    EXPECT_EQ(info.pGraph, nullptr);
  }
}

// The DLL does not show its level, so this is the same class linked into the test.
TEST(Module, MakingAFilterChoosesTheProcessorLevel) {
  cpu_choose_dispatch_level();
  // The -1 marks the level as unchosen, so only making the filter can bring the former value back.
  // The last line's exchange also restores it for later tests.
  const PxDispatchLevel highest = std::exchange(px_dispatch_level, -1);
  ComPtr<IUnknown> filter;
  ASSERT_EQ(HandOut(CLumaveilFilter::CreateInstance(nullptr, nullptr), IID_IUnknown, filter.PutVoid()), S_OK);
  EXPECT_EQ(std::exchange(px_dispatch_level, highest), highest);
}

TEST(Module, AnOuterObjectAnswersForAnAggregatedFilter) {
  const ComPtr<IBaseFilter> outer = new TestSink;
  ComPtr<IUnknown> inner;
  // An aggregated object may be asked only for IUnknown when it is made, since the outer object
  // needs the inner one's own IUnknown to control its lifetime.
  EXPECT_EQ(FilterFactory()->CreateInstance(outer.Get(), IID_IBaseFilter, inner.PutVoid()), E_NOINTERFACE);
  ASSERT_EQ(FilterFactory()->CreateInstance(outer.Get(), IID_IUnknown, inner.PutVoid()), S_OK);
  {
    const auto face = inner.As<IZQChromaKey>();
    const auto pin = FirstPin(inner.As<IBaseFilter>(), PINDIR_INPUT);
    EXPECT_EQ(face.As<IUnknown>().Get(), outer.As<IUnknown>().Get());
    // Three are the test's own reference, the face's and the pin's; the inner object must not
    // count one of its own.
    EXPECT_EQ(ReferencesTo(outer.Get()), 3u) << "the face and the pin should each hold the outer object";
  }
  // The face and the pin count on the outer object and do not keep the filter alive, so they are
  // released first, by the block's end. This then frees the filter while the outer object still
  // lives.
  inner = nullptr;
  EXPECT_EQ(CanUnload(), S_OK);
}

}  // namespace
}  // namespace lumaveil::test
