/*
 * Produces Firebird SQL script text that fills a blank company database on the server itself. It
 * uses EXECUTE BLOCK loops in which every value is modular arithmetic on the loop counter, so the
 * same arguments always give the same rows. referenceDataScript must run first, because each
 * invoice block reads customers, stock items and diagnoses back by ID. Invoice blocks run between
 * loadTriggersOff and loadTriggersOn, and afterLoadScript runs last. pick turns a list into a SQL
 * DECODE, so the choice among names happens in the engine.
 */
#include "fixture_script.h"

#include <QStringList>

namespace {

// DECODE(MOD(<index>, n), 0, v0, 1, v1, ..., vn-1) over Turkish values.
QString pick(const QString& index, const QStringList& values)
{
    // Example: index ':I' over values A, B, C gives DECODE(MOD(:I, 3), 0, 'A', 1, 'B', 'C'); the
    // last value gets no key, so DECODE returns it as its default for remainder 2.
    QStringList parts{QStringLiteral("MOD(%1, %2)").arg(index).arg(values.size())};
    for (int i = 0; i < values.size(); ++i) {
        if (i + 1 < values.size())
            parts << QString::number(i);
        parts << QStringLiteral("'%1'").arg(values[i]);
    }
    return QStringLiteral("DECODE(%1)").arg(parts.join(QStringLiteral(", ")));
}

// List sizes set each pick's cycle: 21 first names, 23 surnames, 9 streets, 11 towns, 13 services,
// 20 diagnoses and 7 sides.
const QStringList kFirstNames{"AHMET", "MEHMET",  "AYŞE",    "FATMA",  "EMİNE", "HATİCE", "MUSTAFA",
                              "ALİ",   "HÜSEYİN", "İBRAHİM", "ZEYNEP", "ELİF",  "ÖZLEM",  "ÇAĞLA",
                              "ŞÜKRÜ", "GÜLŞEN",  "İSMAİL",  "ÜMİT",   "OĞUZ",  "IŞIL",   "SEVGİ"};
const QStringList kSurnames{"YILMAZ", "KAYA",    "DEMİR",  "ŞAHİN",  "ÇELİK", "YILDIZ",  "YILDIRIM", "ÖZTÜRK",
                            "AYDIN",  "ÖZDEMİR", "ARSLAN", "DOĞAN",  "KILIÇ", "ASLAN",   "ÇETİN",    "KARA",
                            "KOÇ",    "KURT",    "ÖZKAN",  "ŞİMŞEK", "GÜNEŞ", "ERDOĞAN", "AKSOY"};
const QStringList kStreets{
    "ATATÜRK CAD.", "CUMHURİYET MAH. 1203. SOK.", "İSTİKLAL CAD.", "GAZİ BULVARI", "ÇAMLIK SOK.", "GÜLBAHÇE SOK.",
    "İNÖNÜ CAD.",   "FEVZİ ÇAKMAK CAD.",          "ŞEHİT ER SOK."};
const QStringList kTowns{"ÇANKAYA / ANKARA",     "KADIKÖY / İSTANBUL",     "KARŞIYAKA / İZMİR",   "NİLÜFER / BURSA",
                         "SEYHAN / ADANA",       "ODUNPAZARI / ESKİŞEHİR", "MURATPAŞA / ANTALYA", "İLKADIM / SAMSUN",
                         "ŞAHİNBEY / GAZİANTEP", "MERKEZ / ÇORUM",         "ÜSKÜDAR / İSTANBUL"};
const QStringList kServices{"FİZİK TEDAVİ SEANSI",  "POLİKLİNİK MUAYENESİ", "ULTRASONOGRAFİ",
                            "ELEKTROTERAPİ (TENS)", "MANUEL TERAPİ",        "HEMOGRAM (TAM KAN SAYIMI)",
                            "DİREKT RÖNTGEN",       "ELEKTROKARDİYOGRAFİ",  "PANSUMAN",
                            "İĞNE UYGULAMASI",      "HİDROTERAPİ",          "KİNEZYOTERAPİ",
                            "ŞOK DALGA TEDAVİSİ"};
const QStringList kDiagnoses{"M54.5 BEL AĞRISI",
                             "J06.9 AKUT ÜST SOLUNUM YOLU ENFEKSİYONU",
                             "M17.1 DİZ OSTEOARTRİTİ (GONARTROZ)",
                             "M75.1 ROTATOR MANŞET SENDROMU",
                             "I10 ESANSİYEL (PRİMER) HİPERTANSİYON",
                             "E11.9 TİP 2 DİYABETES MELLİTUS, KOMPLİKASYONSUZ",
                             "M79.1 MİYALJİ",
                             "G56.0 KARPAL TÜNEL SENDROMU",
                             "M51.2 LOMBER DİSK HERNİSİ",
                             "M50.1 SERVİKAL DİSK HERNİSİ, RADİKÜLOPATİ İLE",
                             "S83.5 ÖN ÇAPRAZ BAĞ YIRTIĞI",
                             "M65.3 TETİK PARMAK",
                             "M77.1 LATERAL EPİKONDİLİT",
                             "G43.9 MİGREN",
                             "K29.7 GASTRİT",
                             "N39.0 İDRAR YOLU ENFEKSİYONU",
                             "R51 BAŞ AĞRISI",
                             "M25.5 EKLEM AĞRISI",
                             "M62.8 KAS SPAZMI",
                             "Z96.6 ORTOPEDİK EKLEM İMPLANTI VARLIĞI"};
const QStringList kSides{"", " - SAĞ", " - SOL", " - BİLATERAL", " - KRONİK", " - AKUT ATAK", " - KONTROL"};

// The line and header triggers are off while the invoices are loaded: the block writes
// the values they would compute, and the check afterwards proves the totals add up.
const QStringList kLoadTriggers{"SATIS_FATURASI_UST_BIU", "SATIS_FATURASI_ALT_BIU", "SATIS_FATURASI_ALT_AIUD"};

QString triggers(const char* state)
{
    QString script;
    for (const QString& trigger : kLoadTriggers)
        script += QStringLiteral("ALTER TRIGGER %1 %2;\n").arg(trigger, QLatin1String(state));
    return script;
}

} // namespace

QString referenceDataScript(int customers)
{
    // Integer division makes the surname index step once every five customers. Example I = 3:
    // MOD(21, 21) = 0 gives AHMET; MOD(3, 3) = 0 adds a second name, MOD(1, 21) giving MEHMET; the
    // surname is MOD(0, 23), giving YILMAZ; the result is 'AHMET MEHMET YILMAZ'.
    const QString name = pick(QStringLiteral(":I * 7"), kFirstNames) + QStringLiteral(" || IIF(MOD(:I, 3) = 0, ' ' || ")
        + pick(QStringLiteral(":I / 3"), kFirstNames) + QStringLiteral(", '') || ' ' || ")
        + pick(QStringLiteral(":I / 5"), kSurnames);
    // arg(customers) fills both %1 markers, and the six-argument arg then fills %2 to %7 in one
    // pass, so the inserted SQL is not scanned again for markers. Example customer 42: code
    // '120.00042', address 'İNÖNÜ CAD. NO: 7 D: 19' (MOD(42, 9) = 6, 1 + MOD(546, 180) = 7, 1 +
    // MOD(42, 24) = 19), and town MOD(42 / 11, 11) = 3, giving 'NİLÜFER / BURSA'.
    return QStringLiteral(R"(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= %1) DO
  BEGIN
    INSERT INTO CARI_KART (ID, CARI_KODU, UNVANI, OZEL_KOD, ADRES_1, ADRES_2, SICIL_NO, DOSYA_NO)
    VALUES (:I, '120.' || LPAD(:I, 5, '0'), %2, IIF(MOD(:I, 4) = 0, 'SGK', 'ÖZEL'),
            %3 || ' NO: ' || (1 + MOD(:I * 13, 180)) || ' D: ' || (1 + MOD(:I, 24)), %4,
            LPAD(MOD(:I * 7919, 99999999), 8, '0'), 'D-' || (20000 + :I));
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 120) DO
  BEGIN
    INSERT INTO STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT)
    VALUES (:I, '520.' || LPAD(:I, 3, '0'), %5 || IIF(:I > 13, ' (' || (:I / 13) || '. KADEME)', ''),
            IIF(MOD(:I, 3) = 0, 20, 10), IIF(MOD(:I, 2) = 0, 'SEANS', 'ADET'),
            150 + MOD(:I * 37, 900) + MOD(:I * 13, 100) / 100.0 + MOD(:I, 7) / 1000.0);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 140) DO
  BEGIN
    INSERT INTO TANI (ID, TANI) VALUES (:I + 1, %6 || %7);
    I = I + 1;
  END
  INSERT INTO TANIMLAR (ID, FATURA_NO, DIP_NOT_1, DIP_NOT_2, GENEL_NOT, SERI)
  VALUES (1, 1, 'İŞBU FATURA KAPSAMINDAKİ HİZMETLER HASTAYA VERİLMİŞTİR.',
          'ÖDEMELER BANKA HESABIMIZA YAPILABİLİR.', 'GEÇMİŞ OLSUN DİLEKLERİMİZLE.', 'A');
END^
SET TERM ; ^
ALTER SEQUENCE GEN_CARI_KART_ID RESTART WITH %1;
ALTER SEQUENCE GEN_STOK_KARTI_ID RESTART WITH 120;
ALTER SEQUENCE GEN_TANI_ID RESTART WITH 140;
ALTER SEQUENCE GEN_TANIMLAR_ID RESTART WITH 1;
)")
        .arg(customers)
        .arg(name, pick(QStringLiteral(":I"), kStreets), pick(QStringLiteral(":I / 11"), kTowns),
             pick(QStringLiteral(":I"), kServices), pick(QStringLiteral(":I"), kDiagnoses),
             pick(QStringLiteral(":I / 20"), kSides));
}

QString loadTriggersOff()
{
    // Both scripts touch only the three triggers in kLoadTriggers.
    return triggers("INACTIVE");
}

QString loadTriggersOn()
{
    return triggers("ACTIVE");
}

QString invoiceBlock(int first, int last, int total, int customers)
{
    // About ten years of invoices in key order, three to seven lines each (five on
    // average), one to three diagnoses, the customer's columns copied as picking does.
    return QStringLiteral(R"(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = %1;
  DECLARE L INTEGER;
  DECLARE LINES INTEGER;
  DECLARE CUSTOMER INTEGER;
  DECLARE ITEM INTEGER;
  DECLARE ISSUED DATE;
  DECLARE QUANTITY NUMERIC(18,4);
  DECLARE PRICE NUMERIC(18,4);
  DECLARE RATE NUMERIC(18,2);
  DECLARE ITEM_CODE VARCHAR(30);
  DECLARE ITEM_NAME VARCHAR(250);
  DECLARE UNIT VARCHAR(20);
  DECLARE AMOUNT BIGINT;
  DECLARE VAT BIGINT;
  DECLARE SUB_TOTAL BIGINT;
  DECLARE VAT_TOTAL BIGINT;
  DECLARE CUSTOMER_CODE VARCHAR(30);
  DECLARE CUSTOMER_NAME VARCHAR(150);
  DECLARE SPECIAL_CODE VARCHAR(30);
  DECLARE ADDRESS_1 VARCHAR(150);
  DECLARE ADDRESS_2 VARCHAR(150);
  DECLARE REGISTRY_NO VARCHAR(30);
  DECLARE FILE_NO VARCHAR(30);
  DECLARE DIAGNOSES VARCHAR(800);
BEGIN
  WHILE (I <= %2) DO
  BEGIN
    ISSUED = DATEADD(CAST((CAST(I - 1 AS BIGINT) * 3650) / %3 AS INTEGER) DAY TO DATE '2016-01-04');
    CUSTOMER = 1 + MOD(I * 7919, %4);
    SELECT CARI_KODU, UNVANI, OZEL_KOD, ADRES_1, ADRES_2, SICIL_NO, DOSYA_NO FROM CARI_KART WHERE ID = :CUSTOMER
      INTO CUSTOMER_CODE, CUSTOMER_NAME, SPECIAL_CODE, ADDRESS_1, ADDRESS_2, REGISTRY_NO, FILE_NO;
    SELECT TANI FROM TANI WHERE ID = 1 + MOD(:I * 31, 140) INTO DIAGNOSES;
    IF (MOD(I, 2) = 0) THEN
      SELECT :DIAGNOSES || ', ' || TANI FROM TANI WHERE ID = 1 + MOD(:I * 17, 140) INTO DIAGNOSES;
    IF (MOD(I, 5) = 0) THEN
      SELECT :DIAGNOSES || ', ' || TANI FROM TANI WHERE ID = 1 + MOD(:I * 7, 140) INTO DIAGNOSES;
    LINES = 3 + MOD(I * 7, 5);
    L = 0;
    SUB_TOTAL = 0;
    VAT_TOTAL = 0;
    WHILE (L < LINES) DO
    BEGIN
      ITEM = 1 + MOD(I * 3 + L * 29, 120);
      SELECT STOK_KODU, STOK_ADI, BIRIM_FIYAT, KDV, BIRIM FROM STOK_KARTI WHERE ID = :ITEM
        INTO ITEM_CODE, ITEM_NAME, PRICE, RATE, UNIT;
      QUANTITY = 1 + MOD(I + L * 3, 10) + IIF(MOD(I + L, 9) = 0, 0.5, 0);
      AMOUNT = ROUNDED_PRODUCT(SCALED_UNITS(QUANTITY, 10000), SCALED_UNITS(PRICE, 10000), 1000000);
      VAT = ROUNDED_PRODUCT(AMOUNT, CAST(RATE * 100 AS BIGINT), 10000);
      INSERT INTO SATIS_FATURASI_ALT (ID, TARIH, FATURA_ID, STOK_KART_ID, STOK_KODU, STOK_ADI, MIKTAR, BIRIM,
                                      BIRIM_FIYAT, ISKONTO_ORANI, KDV_ORANI, TUTAR, INDIRIM_TUTARI, MATRAH,
                                      KDV_TUTARI, KDVLI_MATRAH)
      VALUES (GEN_ID(GEN_SATIS_FATURASI_ALT_ID, 1), :ISSUED, :I, :ITEM, :ITEM_CODE, :ITEM_NAME, :QUANTITY, :UNIT,
              :PRICE, 0, :RATE, :AMOUNT * 0.01, 0, :AMOUNT * 0.01, :VAT * 0.01, (:AMOUNT + :VAT) * 0.01);
      SUB_TOTAL = SUB_TOTAL + AMOUNT;
      VAT_TOTAL = VAT_TOTAL + VAT;
      L = L + 1;
    END
    INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, TARIH, EVRAK_NO, VADE_TARIHI, VADE, SEVK_TARIHI, SEVK_NO,
                                    CARI_KODU, UNVANI, ADRES_1, ADRES_2, SICIL_NO, DOSYA_NO, ARA_TOPLAM,
                                    ISKONTO_TOPLAM, KDV_TOPLAM, GENEL_TOPLAM, OZEL_KOD, SERI, TESLIM_EDEN,
                                    TESLIM_ALAN, SAAT, TANI_ADI, FATURA_TURU)
    VALUES (:I, :CUSTOMER, :ISSUED, :I, :ISSUED + 30, 30, :ISSUED, 'İRS-' || :I, :CUSTOMER_CODE, :CUSTOMER_NAME,
            :ADDRESS_1, :ADDRESS_2, :REGISTRY_NO, :FILE_NO, :SUB_TOTAL * 0.01, 0, :VAT_TOTAL * 0.01,
            (:SUB_TOTAL + :VAT_TOTAL) * 0.01, :SPECIAL_CODE, 'A', 'DR. SELİN ÖZGÜR', :CUSTOMER_NAME,
            DATEADD(MOD(:I * 13, 600) MINUTE TO TIME '08:30'), :DIAGNOSES,
            IIF(MOD(:I, 10) = 0, 'İADE', 'SATIŞ'));
    I = I + 1;
  END
END^
SET TERM ; ^
)")
        .arg(first)
        .arg(last)
        .arg(total)
        .arg(customers);
}

// The header sequence is restarted at the invoice count because invoices were inserted with
// explicit IDs, and FATURA_NO gets the next number, e.g. 50,001 after 50,000. SET STATISTICS is
// DDL, which PSQL cannot run directly, so it goes through EXECUTE STATEMENT for every index whose
// system flag is 0 or NULL, with the name double-quoted as stored.
QString afterLoadScript(int invoices)
{
    // Statistics as a restored or maintained database has them, so plans match the data.
    return QStringLiteral(R"(
ALTER SEQUENCE GEN_SATIS_FATURASI_UST_ID RESTART WITH %1;
UPDATE TANIMLAR SET FATURA_NO = %2;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO NAME DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX "' || NAME || '"';
END^
SET TERM ; ^
)")
        .arg(invoices)
        .arg(invoices + 1);
}
