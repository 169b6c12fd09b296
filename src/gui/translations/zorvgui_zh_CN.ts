<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>zorv::gui::MessageBox</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>The statement is under Show Details.</source>
        <translation>语句见“显示细节”。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TCalcNameList</name>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Functions, fields and variables</source>
        <translation>函数、字段和变量</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>变量</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TCalcWorkspace</name>
    <message>
        <source>script</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>编译</translation>
    </message>
    <message>
        <source>Keep the script in the report and compile it (Ctrl+F9)</source>
        <translation>将脚本保存到报表并编译 (Ctrl+F9)</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Give the variable its value with Value := ...; read a field of a pipeline as plName[&apos;Field&apos;]. Ctrl+F9 compiles.</source>
        <translation>用 Value := ... 为变量赋值；以 管道名[&apos;字段名&apos;] 读取管道中的字段。按 Ctrl+F9 编译。</translation>
    </message>
    <message>
        <source>(declarations)</source>
        <translation>（声明）</translation>
    </message>
    <message>
        <source>No scripts: place a variable on the design tab to calculate a value.</source>
        <translation>没有脚本：在“设计”页放置一个变量即可计算数值。</translation>
    </message>
    <message>
        <source>%1 calculates the %2 of its field, so this script is not run. Set its CalcType to script to use it.</source>
        <translation>%1 计算其字段的%2，因此不运行此脚本。若要使用脚本，请将其 CalcType 设为“脚本”。</translation>
    </message>
    <message>
        <source>Edit script of %1</source>
        <translation>编辑 %1 的脚本</translation>
    </message>
    <message>
        <source>%1 has no script.</source>
        <translation>%1 没有脚本。</translation>
    </message>
    <message>
        <source>%1 compiled without errors.</source>
        <translation>%1 编译成功，没有错误。</translation>
    </message>
    <message>
        <source>Put back the text of the last compile without errors</source>
        <translation>恢复上次编译无误时的文本</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TChartEditor</name>
    <message>
        <source>Chart %1</source>
        <translation>图表 %1</translation>
    </message>
    <message>
        <source>Chart title</source>
        <translation>图表标题</translation>
    </message>
    <message>
        <source>Value axis title</source>
        <translation>数值轴标题</translation>
    </message>
    <message>
        <source>Label axis title</source>
        <translation>标签轴标题</translation>
    </message>
    <message>
        <source>Axis number format</source>
        <translation>坐标轴数字格式</translation>
    </message>
    <message>
        <source>Value label format</source>
        <translation>数值标签格式</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>图例(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Value labels</source>
        <translation>数值标签(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Gridlines</source>
        <translation>网格线(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Stacked bars</source>
        <translation>堆积条形(&amp;S)</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>标题(&amp;T)：</translation>
    </message>
    <message>
        <source>Value &amp;axis title:</source>
        <translation>数值轴标题(&amp;A)：</translation>
    </message>
    <message>
        <source>Label a&amp;xis title:</source>
        <translation>标签轴标题(&amp;X)：</translation>
    </message>
    <message>
        <source>Axis &amp;format:</source>
        <translation>坐标轴格式(&amp;F)：</translation>
    </message>
    <message>
        <source>Value label f&amp;ormat:</source>
        <translation>数值标签格式(&amp;O)：</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
    <message>
        <source>A&amp;dd series</source>
        <translation>添加系列(&amp;D)</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>添加系列</translation>
    </message>
    <message>
        <source>Remo&amp;ve series</source>
        <translation>移除系列(&amp;V)</translation>
    </message>
    <message>
        <source>Remove series</source>
        <translation>移除系列</translation>
    </message>
    <message>
        <source>Series kind</source>
        <translation>系列类型</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>柱形</translation>
    </message>
    <message>
        <source>Horizontal bars</source>
        <translation>条形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>折线</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>散点</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>Series title</source>
        <translation>系列标题</translation>
    </message>
    <message>
        <source>Label field</source>
        <translation>标签字段</translation>
    </message>
    <message>
        <source>Value field</source>
        <translation>数值字段</translation>
    </message>
    <message>
        <source>Aggregation per label</source>
        <translation>每个标签的汇总方式</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Each row</source>
        <translation>逐行</translation>
    </message>
    <message>
        <source>Points, one label = value per line</source>
        <translation>数据点，每行一个 标签 = 值</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>类型(&amp;K)：</translation>
    </message>
    <message>
        <source>Series t&amp;itle:</source>
        <translation>系列标题(&amp;I)：</translation>
    </message>
    <message>
        <source>La&amp;bel field:</source>
        <translation>标签字段(&amp;B)：</translation>
    </message>
    <message>
        <source>Val&amp;ue field:</source>
        <translation>数值字段(&amp;U)：</translation>
    </message>
    <message>
        <source>A&amp;ggregation:</source>
        <translation>汇总方式(&amp;G)：</translation>
    </message>
    <message>
        <source>&amp;Points (label = value):</source>
        <translation>数据点(&amp;P)（标签 = 值）：</translation>
    </message>
    <message>
        <source>Chart preview</source>
        <translation>图表预览</translation>
    </message>
    <message>
        <source>Series %1</source>
        <translation>系列 %1</translation>
    </message>
    <message>
        <source>Label expression</source>
        <translation>标签表达式</translation>
    </message>
    <message>
        <source>instead of the field, e.g. &apos;No. &apos; + customer</source>
        <translation>代替字段，例如 &apos;编号 &apos; + customer</translation>
    </message>
    <message>
        <source>Value expression</source>
        <translation>值表达式</translation>
    </message>
    <message>
        <source>instead of the field, e.g. qty * price</source>
        <translation>代替字段，例如 qty * price</translation>
    </message>
    <message>
        <source>Label &amp;expression:</source>
        <translation>标签表达式(&amp;E)：</translation>
    </message>
    <message>
        <source>Value expressio&amp;n:</source>
        <translation>值表达式(&amp;N)：</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TComponentPalette</name>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>System Variable</source>
        <translation>系统变量</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>条形码</translation>
    </message>
    <message>
        <source>Check Box</source>
        <translation>复选框</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Subreport</source>
        <translation>子报表</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>交叉表</translation>
    </message>
    <message>
        <source>DB Text</source>
        <translation>数据文本</translation>
    </message>
    <message>
        <source>DB Memo</source>
        <translation>数据备注</translation>
    </message>
    <message>
        <source>DB Rich Text</source>
        <translation>数据富文本</translation>
    </message>
    <message>
        <source>DB Calc</source>
        <translation>数据计算</translation>
    </message>
    <message>
        <source>DB Image</source>
        <translation>数据图像</translation>
    </message>
    <message>
        <source>DB Barcode</source>
        <translation>数据条形码</translation>
    </message>
    <message>
        <source>DB Check Box</source>
        <translation>数据复选框</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>DB Chart</source>
        <translation>数据图表</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>组件</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>指针</translation>
    </message>
    <message>
        <source>Select, move and resize</source>
        <translation>选择、移动和调整大小</translation>
    </message>
    <message>
        <source>%1: click in a band, or drag its rectangle</source>
        <translation>%1：在区段中单击，或拖出其矩形</translation>
    </message>
    <message>
        <source>%1: the report engine cannot draw this kind yet</source>
        <translation>%1：报表引擎暂不能绘制此类组件</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TCrossTabEditor</name>
    <message>
        <source>Crosstab %1</source>
        <translation>交叉表 %1</translation>
    </message>
    <message>
        <source>Row dimensions</source>
        <translation>行维度</translation>
    </message>
    <message>
        <source>Column dimensions</source>
        <translation>列维度</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Add &amp;row</source>
        <translation>添加行(&amp;R)</translation>
    </message>
    <message>
        <source>Add a row dimension</source>
        <translation>添加行维度</translation>
    </message>
    <message>
        <source>Add &amp;column</source>
        <translation>添加列(&amp;C)</translation>
    </message>
    <message>
        <source>Add a column dimension</source>
        <translation>添加列维度</translation>
    </message>
    <message>
        <source>Add v&amp;alue</source>
        <translation>添加值(&amp;A)</translation>
    </message>
    <message>
        <source>Add a value</source>
        <translation>添加值</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>移除(&amp;M)</translation>
    </message>
    <message>
        <source>Remove the chosen dimension or value</source>
        <translation>移除所选的维度或值</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>上移(&amp;U)</translation>
    </message>
    <message>
        <source>Move the chosen dimension earlier</source>
        <translation>将所选维度前移</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>下移(&amp;W)</translation>
    </message>
    <message>
        <source>Move the chosen dimension later</source>
        <translation>将所选维度后移</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Date grouping</source>
        <translation>日期分组</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>季度</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>By value, ascending</source>
        <translation>按值升序</translation>
    </message>
    <message>
        <source>By value, descending</source>
        <translation>按值降序</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Distinct count</source>
        <translation>不重复计数</translation>
    </message>
    <message>
        <source>Display format</source>
        <translation>显示格式</translation>
    </message>
    <message>
        <source>Row &amp;totals</source>
        <translation>行合计(&amp;T)</translation>
    </message>
    <message>
        <source>Colum&amp;n totals</source>
        <translation>列合计(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Grand total</source>
        <translation>总计(&amp;G)</translation>
    </message>
    <message>
        <source>Caption of the totals</source>
        <translation>合计的标题</translation>
    </message>
    <message>
        <source>Crosstab preview</source>
        <translation>交叉表预览</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>字段(&amp;F)：</translation>
    </message>
    <message>
        <source>Ca&amp;ption:</source>
        <translation>标题(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Date grouping:</source>
        <translation>日期分组(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Order:</source>
        <translation>排序(&amp;O)：</translation>
    </message>
    <message>
        <source>Ca&amp;lculation:</source>
        <translation>计算(&amp;L)：</translation>
    </message>
    <message>
        <source>Display &amp;format:</source>
        <translation>显示格式(&amp;F)：</translation>
    </message>
    <message>
        <source>Total capt&amp;ion:</source>
        <translation>合计标题(&amp;I)：</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>表达式</translation>
    </message>
    <message>
        <source>instead of the field, e.g. qty * price</source>
        <translation>代替字段，例如 qty * price</translation>
    </message>
    <message>
        <source>E&amp;xpression:</source>
        <translation>表达式(&amp;X)：</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataColumnPicker</name>
    <message>
        <source>Available fields</source>
        <translation>可用字段</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Tick a column for %1.</source>
        <translation>勾选一列以%1。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataQueryBuilder</name>
    <message>
        <source>inner join</source>
        <translation>内连接</translation>
    </message>
    <message>
        <source>left outer join</source>
        <translation>左外连接</translation>
    </message>
    <message>
        <source>right outer join</source>
        <translation>右外连接</translation>
    </message>
    <message>
        <source>full outer join</source>
        <translation>全外连接</translation>
    </message>
    <message>
        <source>The SQL is written by hand: the builder&apos;s choices are not used, and a host&apos;s condition is not merged into this text.</source>
        <translation>SQL 为手工编写：不使用生成器中的选择，宿主程序的条件也不会合并到此文本中。</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>表</translation>
    </message>
    <message>
        <source>Selected fields</source>
        <translation>已选字段</translation>
    </message>
    <message>
        <source>Distinct rows only</source>
        <translation>仅不重复的行</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Calculation of the selected field:</source>
        <translation>所选字段的计算：</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>排序顺序</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>分组依据</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>SQL</source>
        <translation>SQL</translation>
    </message>
    <message>
        <source>Remove field</source>
        <translation>移除字段</translation>
    </message>
    <message>
        <source>Move field</source>
        <translation>移动字段</translation>
    </message>
    <message>
        <source>Calculate field</source>
        <translation>计算字段</translation>
    </message>
    <message>
        <source>Distinct rows</source>
        <translation>不重复的行</translation>
    </message>
    <message>
        <source>Add sort field</source>
        <translation>添加排序字段</translation>
    </message>
    <message>
        <source>Remove sort field</source>
        <translation>移除排序字段</translation>
    </message>
    <message>
        <source>Move sort field</source>
        <translation>移动排序字段</translation>
    </message>
    <message>
        <source>Sort descending</source>
        <translation>降序排序</translation>
    </message>
    <message>
        <source>Sort ascending</source>
        <translation>升序排序</translation>
    </message>
    <message>
        <source>Add group field</source>
        <translation>添加分组字段</translation>
    </message>
    <message>
        <source>Remove group field</source>
        <translation>移除分组字段</translation>
    </message>
    <message>
        <source>Move group field</source>
        <translation>移动分组字段</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表</translation>
    </message>
    <message>
        <source>In the database</source>
        <translation>数据库中的名称</translation>
    </message>
    <message>
        <source>Add table</source>
        <translation>添加表</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>别名</translation>
    </message>
    <message>
        <source>Joined by</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Remove table</source>
        <translation>移除表</translation>
    </message>
    <message>
        <source>Join of the selected table</source>
        <translation>所选表的连接</translation>
    </message>
    <message>
        <source>own_field = other_field, ...</source>
        <translation>本表字段 = 他表字段, ...</translation>
    </message>
    <message>
        <source>Set join</source>
        <translation>设置连接</translation>
    </message>
    <message>
        <source>Joins to</source>
        <translation>连接到</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>On fields</source>
        <translation>连接字段</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>and</source>
        <translation>并且</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或者</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Replace selected</source>
        <translation>替换所选</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>移除所选</translation>
    </message>
    <message>
        <source>Values are passed to the database as parameters. Between takes two values and in list one or more, separated by &apos;;&apos;.</source>
        <translation>值以参数形式传给数据库。“介于”需要两个值，“在列表中”需要一个或多个值，以“;”分隔。</translation>
    </message>
    <message>
        <source>Remove criterion</source>
        <translation>移除条件</translation>
    </message>
    <message>
        <source>Edit SQL as text</source>
        <translation>以文本编辑 SQL</translation>
    </message>
    <message>
        <source>Apply text</source>
        <translation>应用文本</translation>
    </message>
    <message>
        <source>Build SQL visually</source>
        <translation>可视化生成 SQL</translation>
    </message>
    <message>
        <source>Edit SQL</source>
        <translation>编辑 SQL</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Run the query and show its first %1 rows</source>
        <translation>运行查询并显示前 %1 行</translation>
    </message>
    <message>
        <source>No data view: make one with New.</source>
        <translation>没有数据视图：请用“新建”创建一个。</translation>
    </message>
    <message>
        <source>%1   ·   pipeline %2   ·   database %3</source>
        <translation>%1   ·   管道 %2   ·   数据库 %3</translation>
    </message>
    <message>
        <source>(no join: choose one below)</source>
        <translation>（未连接：请在下方选择）</translation>
    </message>
    <message>
        <source>%1 %2 on %3</source>
        <translation>%1 %2 于 %3</translation>
    </message>
    <message>
        <source>  (descending)</source>
        <translation>  （降序）</translation>
    </message>
    <message>
        <source>value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>yyyy-mm-dd</source>
        <translation>年-月-日，如 2024-01-31</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>时:分:秒，如 13:45:00</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>真或假</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>pattern, % for any text</source>
        <translation>模式，% 代表任意文本</translation>
    </message>
    <message>
        <source>low; high</source>
        <translation>下限; 上限</translation>
    </message>
    <message>
        <source>The designer&apos;s data settings do not allow editing SQL</source>
        <translation>设计器的数据设置不允许编辑 SQL</translation>
    </message>
    <message>
        <source>Written by hand.</source>
        <translation>手工编写。</translation>
    </message>
    <message>
        <source>No parameters.</source>
        <translation>没有参数。</translation>
    </message>
    <message>
        <source>Parameters: %1</source>
        <translation>参数：%1</translation>
    </message>
    <message>
        <source>Choose how %1 joins the tables before it (Tables page).</source>
        <translation>请选择 %1 与其前面各表的连接方式（“表”页）。</translation>
    </message>
    <message>
        <source>Add field</source>
        <translation>添加字段</translation>
    </message>
    <message>
        <source>Choose the field the criterion tests.</source>
        <translation>请选择条件要检验的字段。</translation>
    </message>
    <message>
        <source>Between takes two values: low; high.</source>
        <translation>“介于”需要两个值：下限; 上限。</translation>
    </message>
    <message>
        <source>Give at least one value.</source>
        <translation>请至少给出一个值。</translation>
    </message>
    <message>
        <source>Change criterion</source>
        <translation>修改条件</translation>
    </message>
    <message>
        <source>Add criterion</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Write each join as own_field = other_field: %1</source>
        <translation>每个连接请写成 本表字段 = 他表字段：%1</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>连接 %1</translation>
    </message>
    <message>
        <source>(null)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>The first %1 rows.</source>
        <translation>前 %1 行。</translation>
    </message>
    <message>
        <source>%1 row(s).</source>
        <translation>%1 行。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataWorkspace</name>
    <message>
        <source>Data views</source>
        <translation>数据视图</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>A new query data view with a pipeline of its own</source>
        <translation>新建一个带有自己管道的查询数据视图</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Tables from the data dictionary (%1 tables).</source>
        <translation>来自数据字典的表（%1 个）。</translation>
    </message>
    <message>
        <source>Tables of the database %1.</source>
        <translation>数据库 %1 中的表。</translation>
    </message>
    <message>
        <source>Pipeline %1</source>
        <translation>管道 %1</translation>
    </message>
    <message>
        <source>New data view</source>
        <translation>新建数据视图</translation>
    </message>
    <message>
        <source>Delete data view</source>
        <translation>删除数据视图</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDesignCanvas</name>
    <message>
        <source>Group header</source>
        <translation>组页眉</translation>
    </message>
    <message>
        <source>Group footer</source>
        <translation>组页脚</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>页眉</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>明细</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>页脚</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>汇总</translation>
    </message>
    <message>
        <source>Page style</source>
        <translation>页面样式</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Band height</source>
        <translation>区段高度</translation>
    </message>
    <message>
        <source>Place %1</source>
        <translation>放置%1</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDesignerCommands</name>
    <message>
        <source>&amp;Title band</source>
        <translation>标题区段(&amp;T)</translation>
    </message>
    <message>
        <source>Page &amp;header band</source>
        <translation>页眉区段(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Detail band</source>
        <translation>明细区段(&amp;D)</translation>
    </message>
    <message>
        <source>Page &amp;footer band</source>
        <translation>页脚区段(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Summary band</source>
        <translation>汇总区段(&amp;S)</translation>
    </message>
    <message>
        <source>Page st&amp;yle band</source>
        <translation>页面样式区段(&amp;Y)</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Edit te&amp;xt</source>
        <translation>编辑文本(&amp;X)</translation>
    </message>
    <message>
        <source>Pr&amp;operties</source>
        <translation>属性(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>Zoom to page &amp;width</source>
        <translation>缩放到页宽(&amp;W)</translation>
    </message>
    <message>
        <source>Zoom to whole &amp;page</source>
        <translation>缩放到整页(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>网格(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Snap to grid</source>
        <translation>对齐网格(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Group...</source>
        <translation>分组(&amp;G)...</translation>
    </message>
    <message>
        <source>&amp;Component</source>
        <translation>组件(&amp;C)</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>格式(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>对齐(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Lefts</source>
        <translation>左对齐(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Centres</source>
        <translation>水平居中(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Rights</source>
        <translation>右对齐(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Tops</source>
        <translation>顶端对齐(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Middles</source>
        <translation>垂直居中(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Bottoms</source>
        <translation>底端对齐(&amp;B)</translation>
    </message>
    <message>
        <source>Same &amp;width</source>
        <translation>相同宽度(&amp;W)</translation>
    </message>
    <message>
        <source>Same &amp;height</source>
        <translation>相同高度(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Distribute across</source>
        <translation>水平等距分布(&amp;D)</translation>
    </message>
    <message>
        <source>Distribute d&amp;own</source>
        <translation>垂直等距分布(&amp;O)</translation>
    </message>
    <message>
        <source>Bring to &amp;front</source>
        <translation>置于顶层(&amp;F)</translation>
    </message>
    <message>
        <source>Send to &amp;back</source>
        <translation>置于底层(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>报表(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Edit chart or crosstab</source>
        <translation>编辑图表或交叉表(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Remove band</source>
        <translation>移除区段(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About the designer</source>
        <translation>关于设计器(&amp;A)</translation>
    </message>
    <message>
        <source>About the designer</source>
        <translation>关于设计器</translation>
    </message>
    <message>
        <source>The report designer: lay out bands and components, bind them to the data views&apos; fields, and preview the report.</source>
        <translation>报表设计器：布置区段和组件，将其绑定到数据视图的字段，并预览报表。</translation>
    </message>
    <message>
        <source>Insert %1</source>
        <translation>插入%1</translation>
    </message>
    <message>
        <source>Insert group</source>
        <translation>插入分组</translation>
    </message>
    <message>
        <source>Remove band</source>
        <translation>移除区段</translation>
    </message>
    <message>
        <source>&amp;Insert band</source>
        <translation>插入区段(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Page setup...</source>
        <translation>页面设置(&amp;P)...</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>页面设置</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDesignerWindow</name>
    <message>
        <source>The report has changed. Save the changes?</source>
        <translation>报表已更改。是否保存更改？</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>撤销%1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>重做%1</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Lefts</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Centres</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>Rights</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Tops</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>Middles</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>Bottoms</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Align %1 with the first selected</source>
        <translation>与第一个所选组件%1</translation>
    </message>
    <message>
        <source>Same width</source>
        <translation>相同宽度</translation>
    </message>
    <message>
        <source>Same height</source>
        <translation>相同高度</translation>
    </message>
    <message>
        <source>To front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Bring to front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>To back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>对齐网格</translation>
    </message>
    <message>
        <source>%1 components selected</source>
        <translation>已选择 %1 个组件</translation>
    </message>
    <message>
        <source>Edit chart or crosstab</source>
        <translation>编辑图表或交叉表</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>编辑图表</translation>
    </message>
    <message>
        <source>Edit crosstab</source>
        <translation>编辑交叉表</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDragGuides</name>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 英寸</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Left %1  Top %2  Width %3  Height %4</source>
        <translation>左 %1  上 %2  宽 %3  高 %4</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TExplorerWindow</name>
    <message>
        <source>Explorer</source>
        <translation>浏览器</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TFieldList</name>
    <message>
        <source>number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Field list</source>
        <translation>字段列表</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Drag a field onto a band; hold Ctrl when dropping to add its heading in the page header too</source>
        <translation>将字段拖到区段上；放下时按住 Ctrl 可同时在页眉中添加其标题</translation>
    </message>
    <message>
        <source>Drag %1 onto a band (Ctrl: with its heading in the page header)</source>
        <translation>将 %1 拖到区段上（按住 Ctrl：同时在页眉中添加其标题）</translation>
    </message>
    <message>
        <source>&amp;Sum</source>
        <translation>求和(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Count</source>
        <translation>计数(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Value</source>
        <translation>值(&amp;V)</translation>
    </message>
    <message>
        <source>Total of %1</source>
        <translation>%1 的合计</translation>
    </message>
    <message>
        <source>Place %1</source>
        <translation>放置%1</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TFontPicker</name>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Font family</source>
        <translation>字体系列</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> 磅</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>AaBbYyZz 0123 报表设计 Report</source>
        <translation>AaBbYyZz 0123 报表设计 示例</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>字形：</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TGroupDialog</name>
    <message>
        <source>New group</source>
        <translation>新建分组</translation>
    </message>
    <message>
        <source>Break on a &amp;field</source>
        <translation>按字段分组(&amp;F)</translation>
    </message>
    <message>
        <source>Break on a field</source>
        <translation>按字段分组</translation>
    </message>
    <message>
        <source>Break field</source>
        <translation>分组字段</translation>
    </message>
    <message>
        <source>Break on an &amp;expression</source>
        <translation>按表达式分组(&amp;E)</translation>
    </message>
    <message>
        <source>Break on an expression</source>
        <translation>按表达式分组</translation>
    </message>
    <message>
        <source>Break expression</source>
        <translation>分组表达式</translation>
    </message>
    <message>
        <source>Start a &amp;new page</source>
        <translation>另起新页(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Keep the group together</source>
        <translation>保持分组在同一页(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Reprint the header on each page</source>
        <translation>在每页重印组页眉(&amp;R)</translation>
    </message>
    <message>
        <source>Reset the &amp;page number</source>
        <translation>重置页码(&amp;P)</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TLayoutCommands</name>
    <message>
        <source>Distribute across</source>
        <translation>水平等距分布</translation>
    </message>
    <message>
        <source>Distribute down</source>
        <translation>垂直等距分布</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>适合页宽</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>整页</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TObjectInspector</name>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>设置 %1</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source> in</source>
        <translation> 英寸</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>实线/实心</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Millimetres</source>
        <translation>毫米</translation>
    </message>
    <message>
        <source>Screen pixels</source>
        <translation>屏幕像素</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Custom language</source>
        <translation>自定义语言</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>虚线</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>点线</translation>
    </message>
    <message>
        <source>Dash dot</source>
        <translation>点划线</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>页码</translation>
    </message>
    <message>
        <source>Page count</source>
        <translation>总页数</translation>
    </message>
    <message>
        <source>Page N of M</source>
        <translation>第 N 页，共 M 页</translation>
    </message>
    <message>
        <source>Print date and time</source>
        <translation>打印日期时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>String</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>字符</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>布尔</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>Large integer</source>
        <translation>长整数</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单精度</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>双精度</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>日期时间</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Binary data</source>
        <translation>二进制数据</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Data field</source>
        <translation>数据字段</translation>
    </message>
    <message>
        <source>Custom field</source>
        <translation>自定义字段</translation>
    </message>
    <message>
        <source>Child</source>
        <translation>子报表</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>分节</translation>
    </message>
    <message>
        <source>Codabar</source>
        <translation>Codabar 码</translation>
    </message>
    <message>
        <source>Code 128</source>
        <translation>128 码</translation>
    </message>
    <message>
        <source>Code 39</source>
        <translation>39 码</translation>
    </message>
    <message>
        <source>Code 93</source>
        <translation>93 码</translation>
    </message>
    <message>
        <source>EAN-8</source>
        <translation>EAN-8 码</translation>
    </message>
    <message>
        <source>EAN-13</source>
        <translation>EAN-13 码</translation>
    </message>
    <message>
        <source>Interleaved 2 of 5</source>
        <translation>交叉 25 码</translation>
    </message>
    <message>
        <source>UPC-A</source>
        <translation>UPC-A 码</translation>
    </message>
    <message>
        <source>UPC-E</source>
        <translation>UPC-E 码</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>二维码 (QR)</translation>
    </message>
    <message>
        <source>PDF417</source>
        <translation>PDF417 码</translation>
    </message>
    <message>
        <source>Data Matrix</source>
        <translation>Data Matrix 码</translation>
    </message>
    <message>
        <source>Left to right</source>
        <translation>从左到右</translation>
    </message>
    <message>
        <source>Top to bottom</source>
        <translation>从上到下</translation>
    </message>
    <message>
        <source>Right to left</source>
        <translation>从右到左</translation>
    </message>
    <message>
        <source>Bottom to top</source>
        <translation>从下到上</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报表</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>正方形</translation>
    </message>
    <message>
        <source>Rounded rectangle</source>
        <translation>圆角矩形</translation>
    </message>
    <message>
        <source>Rounded square</source>
        <translation>圆角正方形</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圆</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>季度</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>By value, ascending</source>
        <translation>按值升序</translation>
    </message>
    <message>
        <source>By value, descending</source>
        <translation>按值降序</translation>
    </message>
    <message>
        <source>Distinct count</source>
        <translation>不重复计数</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>柱形</translation>
    </message>
    <message>
        <source>Horizontal bar</source>
        <translation>条形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>折线</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>散点</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>可变宽度</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>等宽</translation>
    </message>
    <message>
        <source>The component&apos;s name, by which scripts and other components refer to it</source>
        <translation>组件名称，脚本和其他组件通过它引用此组件</translation>
    </message>
    <message>
        <source>The text shown</source>
        <translation>显示的文本</translation>
    </message>
    <message>
        <source>Distance from the band&apos;s left edge</source>
        <translation>距区段左边缘的距离</translation>
    </message>
    <message>
        <source>Distance from the band&apos;s top edge</source>
        <translation>距区段上边缘的距离</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Whether it prints</source>
        <translation>是否打印</translation>
    </message>
    <message>
        <source>The font of the text</source>
        <translation>文本的字体</translation>
    </message>
    <message>
        <source>The font family</source>
        <translation>字体系列</translation>
    </message>
    <message>
        <source>The font size in points</source>
        <translation>字号（磅）</translation>
    </message>
    <message>
        <source>Bold, italic, underline and strikeout</source>
        <translation>粗体、斜体、下划线和删除线</translation>
    </message>
    <message>
        <source>The colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>How the text lines up in its box</source>
        <translation>文本在框内的对齐方式</translation>
    </message>
    <message>
        <source>The box grows or shrinks to fit its text</source>
        <translation>框随文本自动伸缩</translation>
    </message>
    <message>
        <source>The background shows through</source>
        <translation>背景透明</translation>
    </message>
    <message>
        <source>Long text breaks into lines</source>
        <translation>长文本自动换行</translation>
    </message>
    <message>
        <source>The box grows with its contents</source>
        <translation>框随内容伸展</translation>
    </message>
    <message>
        <source>Where the records come from</source>
        <translation>记录的来源</translation>
    </message>
    <message>
        <source>The field whose value is shown</source>
        <translation>显示其值的字段</translation>
    </message>
    <message>
        <source>How a value is formatted, e.g. #,##0.00 or yyyy-mm-dd</source>
        <translation>值的显示格式，如 #,##0.00 或 yyyy-mm-dd</translation>
    </message>
    <message>
        <source>The component this one moves down with when it stretches</source>
        <translation>伸展时带动此组件下移的组件</translation>
    </message>
    <message>
        <source>Not split across pages</source>
        <translation>不跨页拆分</translation>
    </message>
    <message>
        <source>The lines of text</source>
        <translation>文本行</translation>
    </message>
    <message>
        <source>The line&apos;s colour, width and style</source>
        <translation>线条的颜色、宽度和样式</translation>
    </message>
    <message>
        <source>The fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>The outline drawn</source>
        <translation>绘制的轮廓</translation>
    </message>
    <message>
        <source>The type of the value</source>
        <translation>值的类型</translation>
    </message>
    <message>
        <source>Portrait or landscape</source>
        <translation>纵向或横向</translation>
    </message>
    <message>
        <source>The code&apos;s text prints under the bars</source>
        <translation>在条码下方打印码文</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>栗色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>橄榄色</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>藏青色</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫色</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>蓝绿色</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>银色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>亮绿色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>紫红色</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>浅绿色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Choose colour</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Colour as #RRGGBB</source>
        <translation>颜色 (#RRGGBB)</translation>
    </message>
    <message>
        <source>Choose font</source>
        <translation>选择字体</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1，%2 磅</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPageSetupDialog</name>
    <message>
        <source>Page setup of %1</source>
        <translation>%1 的页面设置</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>纸张</translation>
    </message>
    <message>
        <source>%1 (%2 x %3 mm)</source>
        <translation>%1 (%2 x %3 mm)</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>自定义尺寸</translation>
    </message>
    <message>
        <source>Paper width</source>
        <translation>纸张宽度</translation>
    </message>
    <message>
        <source>Paper height</source>
        <translation>纸张高度</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>纵向(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>横向(&amp;L)</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>左边距</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>上边距</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>右边距</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>下边距</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>纸张(&amp;A)：</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>宽度(&amp;W)：</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>高度(&amp;H)：</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>L&amp;eft:</source>
        <translation>左(&amp;E)：</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>上(&amp;T)：</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>右(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>下(&amp;B)：</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>边距</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPageThumbnails</name>
    <message>
        <source>Page %1</source>
        <translation>第 %1 页</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPreviewFindBar</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find bar</source>
        <translation>查找栏</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>要查找的文本</translation>
    </message>
    <message>
        <source>Text to find: Enter finds the next, Esc closes the bar</source>
        <translation>要查找的文本：回车查找下一个，Esc 关闭查找栏</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>查找结果</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>PDF 文档</translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>XLSX workbook</source>
        <translation>XLSX 工作簿</translation>
    </message>
    <message>
        <source>CSV values</source>
        <translation>CSV 数据</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>HTML 网页</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Stop laying out the report and keep the pages made so far</source>
        <translation>停止排版报表，保留已生成的页面</translation>
    </message>
    <message>
        <source>Actual size (100 %)</source>
        <translation>实际大小 (100 %)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Preview toolbar</source>
        <translation>预览工具栏</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Zoom: choose one or type a percentage</source>
        <translation>缩放：选择一项或输入百分比</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>页码</translation>
    </message>
    <message>
        <source>Page number: type one and press Enter</source>
        <translation>页码：输入后按回车</translation>
    </message>
    <message>
        <source>Page count</source>
        <translation>页数</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>查找...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;</source>
        <translation>没有页面包含“%1”</translation>
    </message>
    <message>
        <source>Page %1: hit %2 of %3</source>
        <translation>第 %1 页：第 %2 处，共 %3 处</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Page thumbnails</source>
        <translation>页面缩略图</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>页面设置...</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPrintDialogWindow</name>
    <message>
        <source>First page to print</source>
        <translation>打印的第一页</translation>
    </message>
    <message>
        <source>Last page to print</source>
        <translation>打印的最后一页</translation>
    </message>
    <message>
        <source>No printer is set up on this computer, so the report cannot be printed from here. Add a printer in the system&apos;s printer settings and open this dialog again, or close it and save the report as a PDF file with Save as in the preview.</source>
        <translation>这台计算机上没有设置打印机，因此无法从这里打印报表。请在系统的打印机设置中添加打印机后重新打开此对话框，或者关闭它，在预览中用“另存为”将报表保存为 PDF 文件。</translation>
    </message>
    <message>
        <source>No printer</source>
        <translation>没有打印机</translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation>（没有打印机）</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TReportTree</name>
    <message>
        <source>Report tree</source>
        <translation>报表树</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TTextInPlace</name>
    <message>
        <source>Edit text</source>
        <translation>编辑文本</translation>
    </message>
    <message>
        <source>Text of %1</source>
        <translation>%1 的文本</translation>
    </message>
</context>
</TS>
